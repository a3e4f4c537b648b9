# The Windows build (quorlex.dll, 64- and 32-bit, cross-compiled with mingw-w64 into its own build directory)
# and its checks: the DLLs' exports, and the test program run under wine against the automation double.
# Built only when asked (-DQUORLEX_WINDOWS=ON, which scripts/test.sh sets), so that an ordinary native build does not
# cross-compile the add-in twice. Without mingw-w64 the checks are skipped with a notice; scripts/test.sh installs it,
# and wine.
if(NOT QUORLEX_WINDOWS)
  return()
endif()
find_program(QUORLEX_MINGW64_CXX x86_64-w64-mingw32-g++-posix)
find_program(QUORLEX_MINGW32_CXX i686-w64-mingw32-g++-posix)
if(QUORLEX_MINGW64_CXX AND QUORLEX_MINGW32_CXX)
  set(windows_dir ${CMAKE_BINARY_DIR}/windows)
  add_custom_target(windows_build ALL
                    COMMAND ${CMAKE_COMMAND} -E env JOBS=2 ${CMAKE_SOURCE_DIR}/scripts/build-windows.sh ${windows_dir}
                    USES_TERMINAL COMMENT "Windows build (mingw-w64)")
  add_test(NAME windows_dll_exports COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-windows-dll.sh ${windows_dir})
  add_test(NAME windows_com_wine COMMAND ${CMAKE_SOURCE_DIR}/scripts/run-wine-test.sh ${windows_dir}/x86_64)
  set_tests_properties(windows_com_wine PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600 RUN_SERIAL TRUE)
else()
  add_test(NAME windows_build COMMAND sh -c "echo 'mingw-w64 is not installed: the Windows build is not checked'; exit 77")
  set_tests_properties(windows_build PROPERTIES SKIP_RETURN_CODE 77)
endif()
