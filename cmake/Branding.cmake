# The name, icon and version information a program is shipped under (see docs/design.md, "Branding options").
include(${CMAKE_CURRENT_LIST_DIR}/BrandingChecks.cmake)

# A string of a resource script read as UTF-8: a backslash escapes, a double quote is doubled.
function(_splash_rc_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\"\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Adds one line of the version block's strings to LINES; an empty company or copyright is left out, as
# the default build has neither.
function(_splash_version_string lines key value)
  if(NOT value STREQUAL "" OR NOT key MATCHES "^(CompanyName|LegalCopyright)$")
    _splash_rc_string("${value}" quoted)
    set(${lines} "${${lines}}      VALUE \"${key}\", ${quoted}\n" PARENT_SCOPE)
  endif()
endfunction()

# The manifest's assembly name for a product name: letters, digits, ".", "-" and "_" of ASCII are kept
# and every other run becomes one "."; none at either end. The system refuses a manifest whose identity
# holds other characters, so the exe would not start. Empty when nothing is left. splashbrand applies
# the same rule (tools/splashbrand/ManifestIdentity.cpp).
function(_splash_manifest_name product out)
  string(REGEX REPLACE "[^A-Za-z0-9._-]+" "." name "${product}")
  string(REGEX REPLACE "^\\.+" "" name "${name}")
  string(REGEX REPLACE "\\.+$" "" name "${name}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# Text for an XML element's content.
function(_splash_xml_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Writes the program's manifest from the launcher's template, branded, without its comments.
function(_splash_manifest template manifest product version description)
  _splash_manifest_name("${product}" manifestName)
  if(manifestName STREQUAL "")
    set(manifestName splashlauncher)
  endif()
  set(manifestVersion "${version}")
  _splash_xml_text("${description}" manifestDescription)
  file(READ ${template} text)
  string(REGEX REPLACE "[ \n]*<!--([^-]|-[^-])*-->" "" text "${text}")
  file(CONFIGURE OUTPUT ${manifest} CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${template})
endfunction()

# splash_brand_program(TARGET OUTPUT_NAME name ICON file.ico VERSION A.B.C.D DESCRIPTION text
#                      PRODUCT text CAPTION text [COMPANY text] [COPYRIGHT text])
# Names the program's file and gives it the launcher's manifest (its identity branded), the icon, the
# splash window's built-in caption and a version block whose InternalName and OriginalFilename follow the
# file's name. The values are checked where they are given.
function(splash_brand_program target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;ICON;VERSION;COMPANY;DESCRIPTION;PRODUCT;COPYRIGHT;CAPTION" ""
                        ${ARGN})
  string(REPLACE "." ", " versionNumbers "${ARG_VERSION}")
  set(versionStrings "")
  _splash_version_string(versionStrings CompanyName "${ARG_COMPANY}")
  _splash_version_string(versionStrings FileDescription "${ARG_DESCRIPTION}")
  _splash_version_string(versionStrings FileVersion "${ARG_VERSION}")
  _splash_version_string(versionStrings InternalName "${ARG_OUTPUT_NAME}")
  _splash_version_string(versionStrings LegalCopyright "${ARG_COPYRIGHT}")
  _splash_version_string(versionStrings OriginalFilename "${ARG_OUTPUT_NAME}.exe")
  _splash_version_string(versionStrings ProductName "${ARG_PRODUCT}")
  _splash_version_string(versionStrings ProductVersion "${ARG_VERSION}")

  set(resources ${PROJECT_SOURCE_DIR}/launcher/resources)
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  _splash_manifest(${resources}/splashlauncher.manifest.in ${manifest} "${ARG_PRODUCT}" "${ARG_VERSION}"
                   "${ARG_DESCRIPTION}")
  _splash_rc_string("${manifest}" manifestFile)
  _splash_rc_string("${ARG_ICON}" iconFile)
  _splash_rc_string("${ARG_CAPTION}" captionString)
  # The product's own name is the error box's title; the unbranded launcher's boxes keep its file's name.
  set(titleEntry "")
  if(NOT ARG_PRODUCT STREQUAL PROJECT_NAME)
    _splash_rc_string("${ARG_PRODUCT}" titleString)
    set(titleEntry "  2 ${titleString}\n")
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${resources}/splashlauncher.rc.in ${script} @ONLY)
  set_source_files_properties(${script} PROPERTIES
    OBJECT_DEPENDS "${manifest};${ARG_ICON}")
  target_sources(${target} PRIVATE ${script})
  splash_message_tables(${target})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME "${ARG_OUTPUT_NAME}")
endfunction()

# splash_message_tables(TARGET): the texts of the program's boxes, a string table for each language of
# messages/.
function(splash_message_tables target)
  file(GLOB tables CONFIGURE_DEPENDS ${SPLASH_MESSAGES_DIR}/*.txt)
  list(REMOVE_ITEM tables ${SPLASH_MESSAGES_DIR}/en-US.txt)
  set(messages ${CMAKE_CURRENT_BINARY_DIR}/${target}.messages.rc)
  add_custom_command(OUTPUT ${messages}
    COMMAND ${Python3_EXECUTABLE} ${SPLASH_MESSAGE_CATALOG} rc ${messages} ${SPLASH_MESSAGES_DIR}/en-US.txt ${tables}
    DEPENDS ${SPLASH_MESSAGE_CATALOG} ${SPLASH_MESSAGES_DIR}/en-US.txt ${tables}
    COMMENT "Making the string tables of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${messages})
endfunction()

# splash_tool_resources(TARGET DESCRIPTION text): a shipped tool's manifest (its room's
# resources/TARGET.manifest) and its version block, under the project's version and name.
function(splash_tool_resources target)
  cmake_parse_arguments(ARG "" "DESCRIPTION" "" ${ARGN})
  set(version ${PROJECT_VERSION}.0)
  string(REPLACE "." ", " versionNumbers "${version}")
  set(versionStrings "")
  _splash_version_string(versionStrings FileDescription "${ARG_DESCRIPTION}")
  _splash_version_string(versionStrings FileVersion "${version}")
  _splash_version_string(versionStrings InternalName "${target}")
  _splash_version_string(versionStrings OriginalFilename "${target}.exe")
  _splash_version_string(versionStrings ProductName "${PROJECT_NAME}")
  _splash_version_string(versionStrings ProductVersion "${version}")
  set(manifest ${CMAKE_CURRENT_SOURCE_DIR}/resources/${target}.manifest)
  _splash_rc_string("${manifest}" manifestFile)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/ToolResources.rc.in ${script} @ONLY)
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${manifest}")
  target_sources(${target} PRIVATE ${script})
endfunction()

# The cache options of the shipped program, with today's values as defaults; a bad value stops the
# configure step with a message that names the option.
function(splash_branding_options)
  set(SPLASH_OUTPUT_NAME "splashlauncher" CACHE STRING "The launcher's file name without .exe")
  set(SPLASH_ICON "${PROJECT_SOURCE_DIR}/launcher/resources/splashlauncher.ico" CACHE FILEPATH
      "The launcher's icon (.ico)")
  set(SPLASH_COMPANY "" CACHE STRING "CompanyName of the launcher's version information")
  set(SPLASH_DESCRIPTION "Splash screen launcher" CACHE STRING "FileDescription of the version information")
  set(SPLASH_PRODUCT "splashlauncher" CACHE STRING "ProductName of the version information")
  set(SPLASH_COPYRIGHT "" CACHE STRING "LegalCopyright of the version information")
  set(SPLASH_VERSION "${PROJECT_VERSION}.0" CACHE STRING "The launcher's version, A.B.C.D")
  set(SPLASH_CAPTION "SplashForm" CACHE STRING
      "The splash window's caption and taskbar name when the settings file's [Splash] Caption gives none")
  splash_output_name_fault(SPLASH_OUTPUT_NAME "${SPLASH_OUTPUT_NAME}" nameFault)
  splash_icon_fault(SPLASH_ICON "${SPLASH_ICON}" iconFault)
  splash_version_fault(SPLASH_VERSION "${SPLASH_VERSION}" versionFault)
  splash_caption_fault(SPLASH_CAPTION "${SPLASH_CAPTION}" captionFault)
  foreach(fault IN ITEMS "${nameFault}" "${iconFault}" "${versionFault}" "${captionFault}")
    if(NOT fault STREQUAL "")
      message(FATAL_ERROR "${fault}")
    endif()
  endforeach()
endfunction()
