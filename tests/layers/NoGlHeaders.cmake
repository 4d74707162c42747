# Fails when a source of the scene library reaches an OpenGL header, directly or through another
# header: the compiler lists every header a source includes (-M), and none may be GL's.
#   cmake -DCOMPILER=c++ "-DROOTS=-I...;-I..." "-DSOURCES=a.cpp;b.h" -P NoGlHeaders.cmake
foreach(source ${SOURCES})
  execute_process(COMMAND ${COMPILER} -std=c++20 -M -x c++ ${ROOTS} ${source}
                  OUTPUT_VARIABLE headers ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${source} does not compile with the scene's roots:\n${errors}")
  endif()
  string(REGEX MATCHALL "[^ \\\n]*/(GL|GLFW|EGL|KHR)/[^ \\\n]*" gl ${headers})
  if(gl)
    list(REMOVE_DUPLICATES gl)
    string(REPLACE ";" "\n  " gl "${gl}")
    message(FATAL_ERROR "${source} reaches GL headers:\n  ${gl}")
  endif()
endforeach()
message(STATUS "No scene source reaches a GL header.")
