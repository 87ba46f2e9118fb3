# cmake -DESPEAK=... -DTABLE=voices.txt -DOUT=dir -P Speak.cmake
# Speaks every line of the table with espeak-ng into OUT/<folder>/<clip>.wav (22,050 Hz mono);
# salon-sound trims and levels them. espeak-ng writes the same samples for the same words.
file(STRINGS "${TABLE}" lines ENCODING UTF-8)
foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 4)
    message(FATAL_ERROR "${TABLE}: not folder|voice|clip|text: ${line}")
  endif()
  list(GET fields 0 folder)
  list(GET fields 1 voice)
  list(GET fields 2 clip)
  list(GET fields 3 text)
  file(MAKE_DIRECTORY "${OUT}/${folder}")
  # Pitch 95 of 99 and a slow pace for a five-year-old's voice; the prosody widens its melody.
  set(ssml "<speak><prosody range=\"x-high\" rate=\"90%\">${text}</prosody></speak>")
  execute_process(COMMAND "${ESPEAK}" -v "${voice}" -p 95 -s 140 -m -w "${OUT}/${folder}/${clip}.wav" "${ssml}"
                  RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "espeak-ng could not speak ${folder}/${clip}: ${error}")
  endif()
endforeach()
