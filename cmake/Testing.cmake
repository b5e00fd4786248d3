# splash_add_gtest(NAME <name> SOURCES <files...> LIBS <targets...> [CP932] [SERIAL] [LOCALE <locale>])
#
# Builds a GoogleTest program for every preset. On Linux (natively or under qemu-i386) each test case
# becomes its own ctest entry; under Wine the whole program is one entry, since every start of a Windows
# process costs a Wine start-up. CP932 adds a second Wine run under the Japanese locale (ANSI code page
# 932); SERIAL keeps a program that shows windows from running beside another. LOCALE is the Wine run's
# locale (LC_ALL), C.UTF-8 unless given.
function(splash_add_gtest)
  cmake_parse_arguments(ARG "CP932;SERIAL" "NAME;LOCALE" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LOCALE)
    set(ARG_LOCALE C.UTF-8)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  # A program's test sources compile in batches (unity build), so that GoogleTest's headers and the
  # project's are read once per batch rather than once per file: about half the processor time.
  set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD ON)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  if(NOT WIN32 OR NOT CMAKE_CROSSCOMPILING)
    include(GoogleTest)
    gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60)
    return()
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "LC_ALL=${ARG_LOCALE}" LABELS wine)
  if(ARG_CP932)
    add_test(NAME ${ARG_NAME}.cp932 COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME}.cp932 PROPERTIES ENVIRONMENT "LC_ALL=ja_JP.UTF-8" LABELS "wine;cp932")
  endif()
  if(ARG_SERIAL)
    set_tests_properties(${ARG_NAME} PROPERTIES RUN_SERIAL TRUE)
    if(ARG_CP932)
      set_tests_properties(${ARG_NAME}.cp932 PROPERTIES RUN_SERIAL TRUE)
    endif()
  endif()
endfunction()
