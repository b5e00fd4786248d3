// The branded identity of an exe's manifest: its assembly name, version and description.
#include "ManifestIdentity.h"

#include <optional>

namespace splashbrand {

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

std::string XmlText(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
    case '&':
      escaped += "&amp;";
      break;
    case '<':
      escaped += "&lt;";
      break;
    case '>':
      escaped += "&gt;";
      break;
    default:
      escaped += c;
    }
  }
  return escaped;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct Span {
  std::size_t begin;
  std::size_t end;
};

// Where the value of the attribute lies within the tag [tag.begin, tag.end), between its quotes.
std::optional<Span> AttributeValue(std::string_view text, Span tag, std::string_view attribute) {
  const std::string_view inside = text.substr(tag.begin, tag.end - tag.begin);
  for (std::size_t at = inside.find(attribute); at != std::string_view::npos;
       at = inside.find(attribute, at + 1)) {
    std::size_t next = at + attribute.size();
    if (at == 0 || !IsBlank(inside[at - 1])) {
      continue;
    }
    while (next < inside.size() && IsBlank(inside[next])) {
      ++next;
    }
    if (next >= inside.size() || inside[next] != '=') {
      continue;
    }
    ++next;
    while (next < inside.size() && IsBlank(inside[next])) {
      ++next;
    }
    if (next >= inside.size() || (inside[next] != '"' && inside[next] != '\'')) {
      return std::nullopt;
    }
    const std::size_t close = inside.find(inside[next], next + 1);
    if (close == std::string_view::npos) {
      return std::nullopt;
    }
    return Span{tag.begin + next + 1, tag.begin + close};
  }
  return std::nullopt;
}

void Replace(std::string& text, Span span, std::string_view with) {
  text.replace(span.begin, span.end - span.begin, with);
}

} // namespace

std::string ManifestName(std::string_view product) {
  std::string name;
  bool pendingDot = false;
  for (const char c : product) {
    if (!IsNameCharacter(c)) {
      pendingDot = true;
      continue;
    }
    if (pendingDot && !name.empty()) {
      name += '.';
    }
    pendingDot = false;
    name += c;
  }
  while (!name.empty() && name.back() == '.') {
    name.pop_back();
  }
  const std::size_t first = name.find_first_not_of('.');
  return first == std::string::npos ? std::string() : name.substr(first);
}

std::string BrandedManifest(std::string_view manifest, const ManifestBrand& brand) {
  std::string text(manifest);
  const std::size_t identity = text.find("<assemblyIdentity");
  const std::size_t identityEnd = identity == std::string::npos ? identity : text.find('>', identity);
  if (identityEnd == std::string::npos) {
    return text;
  }
  // Later fields first, so that the earlier ones' places stay where they were found.
  if (!brand.description.empty()) {
    const std::size_t open = text.find("<description>", identityEnd);
    const std::size_t close = open == std::string::npos ? open : text.find("</description>", open);
    if (close != std::string::npos) {
      Replace(text, {open + std::string_view("<description>").size(), close}, XmlText(brand.description));
    } else {
      text.insert(identityEnd + 1, "<description>" + XmlText(brand.description) + "</description>");
    }
  }
  const Span tag{identity, identityEnd};
  const std::optional<Span> name = AttributeValue(text, tag, "name");
  const std::optional<Span> version = AttributeValue(text, tag, "version");
  const auto apply = [&](const std::optional<Span>& span, const std::string& value) {
    if (span && !value.empty()) {
      Replace(text, *span, value);
    }
  };
  if (name && version && name->begin > version->begin) {
    apply(name, brand.name);
    apply(version, brand.version);
  } else {
    apply(version, brand.version);
    apply(name, brand.name);
  }
  return text;
}

} // namespace splashbrand
