// Two pieces of the C++ library that the launcher brings itself, so that it does not link what comes
// with the library's own (measured from the link map: about 150 KB of a 500 KB program).
//
// The throws for the faults the library's containers find (a length past the maximum, a position past
// the end, a string from a null pointer) all sit in one object with std::logic_error's family, whose
// messages are kept in the library's old reference-counted string: with them came that whole string
// class, std::random_device and a second std::string. Here the whole set is defined, since the library
// would otherwise be linked for any one left out; each throws what the library throws or, for the
// faults with a message, an exception with the library's message, shown by the error box as any other.
//
// The library's terminate handler names the uncaught exception's type on the standard error, which a
// GUI program has not got, and brings the C++ name demangler and a printf (about 80 KB). Here the
// program ends as that handler then ends it, by abort().
#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

namespace __gnu_cxx {
// The library's own formatter of its messages (%s, %zu and %%); its caller gives room to spare.
int __snprintf_lite(char* buffer, std::size_t size, const char* format, std::va_list arguments);

void __verbose_terminate_handler() {
  std::abort();
}
} // namespace __gnu_cxx

namespace {

// A fault found by the library, with its message. The message is copied into the object, so that
// copying the exception cannot fail.
class ELibraryFault final : public std::exception {
public:
  explicit ELibraryFault(const char* message) {
    std::size_t length = 0;
    for (; message[length] != '\0' && length + 1 < sizeof(FMessage); ++length) {
      FMessage[length] = message[length];
    }
    FMessage[length] = '\0';
  }
  ELibraryFault(const char* format, std::va_list arguments) {
    __gnu_cxx::__snprintf_lite(FMessage, sizeof(FMessage), format, arguments);
  }
  const char* what() const noexcept override { return FMessage; }

private:
  // The longest message is a member function's name and two numbers.
  char FMessage[512];
};

} // namespace

namespace std {

void __throw_bad_exception() {
  throw bad_exception();
}
void __throw_bad_alloc() {
  throw bad_alloc();
}
void __throw_bad_array_new_length() {
  throw bad_array_new_length();
}
void __throw_bad_cast() {
  throw bad_cast();
}
void __throw_bad_typeid() {
  throw bad_typeid();
}
void __throw_logic_error(const char* message) {
  throw ELibraryFault(message);
}
void __throw_domain_error(const char* message) {
  throw ELibraryFault(message);
}
void __throw_invalid_argument(const char* message) {
  throw ELibraryFault(message);
}
void __throw_length_error(const char* message) {
  throw ELibraryFault(message);
}
void __throw_out_of_range(const char* message) {
  throw ELibraryFault(message);
}
void __throw_out_of_range_fmt(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  const ELibraryFault fault(format, arguments);
  va_end(arguments);
  throw fault;
}
void __throw_runtime_error(const char* message) {
  throw ELibraryFault(message);
}
void __throw_range_error(const char* message) {
  throw ELibraryFault(message);
}
void __throw_overflow_error(const char* message) {
  throw ELibraryFault(message);
}
void __throw_underflow_error(const char* message) {
  throw ELibraryFault(message);
}

} // namespace std
