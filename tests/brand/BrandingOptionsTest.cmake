# cmake -DSOURCE_DIR=... -DWORK=... -P BrandingOptionsTest.cmake
# The configure checks of the branding options as a table of cases, then one configure run with a bad
# value, which must stop with a message that names the option.
cmake_policy(VERSION 3.25)
include(${SOURCE_DIR}/cmake/BrandingChecks.cmake)
set(fixtures ${SOURCE_DIR}/tests/fixtures)
set(failures 0)

# expect(CHECK OPTION VALUE FAULT): FAULT is "" for a good value, else a regular expression the message
# matches after the option's name.
function(expect check option value fault)
  cmake_language(CALL ${check} ${option} "${value}" message)
  if(fault STREQUAL "" AND NOT message STREQUAL "")
    message(SEND_ERROR "${option}=\"${value}\": refused with \"${message}\", expected accepted")
  elseif(NOT fault STREQUAL "" AND NOT message MATCHES "^${option}[: ].*${fault}")
    message(SEND_ERROR "${option}=\"${value}\": message \"${message}\", expected one that names ${option} and matches \"${fault}\"")
  endif()
endfunction()

expect(splash_version_fault SPLASH_VERSION "1.0.0.0" "")
expect(splash_version_fault SPLASH_VERSION "65535.65535.65535.65535" "")
expect(splash_version_fault SPLASH_VERSION "0002.0.0.10" "")
expect(splash_version_fault SPLASH_VERSION "" "not four numbers")
expect(splash_version_fault SPLASH_VERSION "1.2.3" "not four numbers")
expect(splash_version_fault SPLASH_VERSION "1.2.3.4.5" "not four numbers")
expect(splash_version_fault SPLASH_VERSION "1.2.3.a" "not four numbers")
expect(splash_version_fault SPLASH_VERSION "1.2.-3.4" "not four numbers")
expect(splash_version_fault SPLASH_VERSION " 1.2.3.4" "not four numbers")
expect(splash_version_fault SPLASH_VERSION "1.2.3.65536" "at most 65535")
expect(splash_version_fault SPLASH_VERSION "99999999999999999999.0.0.0" "at most 65535")

expect(splash_icon_fault SPLASH_ICON "${SOURCE_DIR}/launcher/resources/splashlauncher.ico" "")
expect(splash_icon_fault SPLASH_ICON "${fixtures}/brand.ico" "")
expect(splash_icon_fault SPLASH_ICON "${SOURCE_DIR}/examples/splash.png" "is not an \\.ico file")
expect(splash_icon_fault SPLASH_ICON "${SOURCE_DIR}/examples/splashlauncher.ini" "is not an \\.ico file")
expect(splash_icon_fault SPLASH_ICON "${fixtures}/brand-short-directory.ico" "truncated: its directory")
expect(splash_icon_fault SPLASH_ICON "${fixtures}/brand-image-past-end.ico" "truncated: image 2")
expect(splash_icon_fault SPLASH_ICON "${fixtures}/missing.ico" "no icon file")
expect(splash_icon_fault SPLASH_ICON "${fixtures}" "no icon file")

expect(splash_output_name_fault SPLASH_OUTPUT_NAME "splashlauncher" "")
expect(splash_output_name_fault SPLASH_OUTPUT_NAME "Acme Viewer 2" "")
expect(splash_output_name_fault SPLASH_OUTPUT_NAME "" "not a file name")
expect(splash_output_name_fault SPLASH_OUTPUT_NAME "bin/acme" "not a file name")
expect(splash_output_name_fault SPLASH_OUTPUT_NAME "bin\\acme" "not a file name")
expect(splash_output_name_fault SPLASH_OUTPUT_NAME "C:acme" "not a file name")
expect(splash_output_name_fault SPLASH_OUTPUT_NAME "acme." "not a file name")

expect(splash_caption_fault SPLASH_CAPTION "SplashForm" "")
expect(splash_caption_fault SPLASH_CAPTION "Acme \"Viewer\" \\ Вьюер" "")
expect(splash_caption_fault SPLASH_CAPTION "" "is empty")
expect(splash_caption_fault SPLASH_CAPTION "Acme\nViewer" "line break")
expect(splash_caption_fault SPLASH_CAPTION "Acme\r" "line break")

# The configure step itself refuses a bad value before it builds anything.
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK} -G Ninja -DSPLASH_VERSION=1.2.3
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(status EQUAL 0 OR NOT errors MATCHES "SPLASH_VERSION is \"1\\.2\\.3\", not four numbers")
  message(SEND_ERROR "configuring with SPLASH_VERSION=1.2.3: exit ${status}, errors: ${errors}")
endif()
file(REMOVE_RECURSE "${WORK}")
