# The model template is written by salon-art from its part boxes; a hand edit would part the two.
execute_process(COMMAND ${ART} --model-template ${OUT} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "salon-art could not write the model template")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${TEMPLATE} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${TEMPLATE} is not what salon-art writes: rebuild salon-art, which rewrites it")
endif()
