# The browser edition builds its screens from web/src/layout.json, the desktop's forms as
# data. This check writes that data afresh from the real widgets and fails when the committed
# copy differs, so a form changed on the desktop is changed in the browser too.
#   cmake -DDUMP=kx_dump_layout -DEXPECTED=web/src/layout.json -DOUT=dir -P check_web_layout.cmake
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${DUMP}" "${OUT}/layout.json" "${OUT}" RESULT_VARIABLE result
                ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kx_dump_layout failed (${result}): ${errors}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/layout.json" "${EXPECTED}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "The desktop's forms differ from ${EXPECTED}: copy ${OUT}/layout.json "
                      "there (and the pictures picture-*.png to web/public/).")
endif()
