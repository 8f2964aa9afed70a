# Runs ailen-replay once and checks what it did.
#
#   REPLAY           the executable
#   EMULATOR         optional: what runs REPLAY and SAME_PICTURE (Wine, for Windows programs)
#   ARGUMENTS        its arguments, separated by "|"
#   SAME_PICTURE     the same_picture tool, for GOLDEN_PNG
#   STATUS           the exit status it must end with
#   STDOUT           optional: a file that standard output must equal
#   STDERR           optional: a regular expression that standard error, one line, must match
#   STDERR_HAS       optional: a regular expression that some part of standard error must match
#   TRACE, EXPECTED  optional: the trace file it writes, and the file it must equal byte for byte
#   ABSENT           optional: a file that must not exist afterwards
#   PNG              optional: the screenshot it writes, which must be a 499 x 415 RGBA PNG
#   GOLDEN_PNG       optional: the picture that PNG must show, pixel for pixel
#   UNCHANGED        optional: an input file that must be the same afterwards
#   WAV              optional: the soundtrack it writes, a 16-bit mono WAV at 48 kHz
#   SAMPLES          with WAV: how many samples it must hold
#   WAV_SHA256       with WAV: its SHA-256, the same on every system
#   LONGER           optional, ON: TRACE and PNG start out holding more than the run writes,
#                    rather than missing, so that a run that failed to empty them shows
#
# TRACE, ABSENT, PNG and WAV name the run's own output files in the build tree: they are deleted (or,
# with LONGER, overwritten) before the run, so that a file left by an earlier run cannot pass for
# this one's.

string(REPLACE "|" ";" arguments "${ARGUMENTS}")
string(REPEAT "an older, longer file's line that the run must not leave behind\n" 20000 longer)
foreach(stale IN ITEMS "${TRACE}" "${ABSENT}" "${PNG}" "${WAV}")
  if(stale)
    file(REMOVE "${stale}")
  endif()
endforeach()
if(LONGER)
  foreach(output IN ITEMS "${TRACE}" "${PNG}")
    if(output)
      file(WRITE "${output}" "${longer}")
    endif()
  endforeach()
endif()
if(UNCHANGED)
  file(SHA256 "${UNCHANGED}" unchanged_before)
endif()

execute_process(COMMAND ${EMULATOR} "${REPLAY}" ${arguments}
  RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)

if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}; standard error:\n${stderr}")
endif()
if(STDOUT)
  file(READ "${STDOUT}" expected_stdout)
  if(NOT stdout STREQUAL expected_stdout)
    message(FATAL_ERROR "standard output differs from ${STDOUT}:\n${stdout}")
  endif()
endif()
if(STDERR)
  string(REGEX REPLACE "\n$" "" line "${stderr}")
  if(line MATCHES "\n" OR NOT line MATCHES "${STDERR}")
    message(FATAL_ERROR "standard error is not one line matching '${STDERR}':\n${stderr}")
  endif()
endif()
if(STDERR_HAS AND NOT stderr MATCHES "${STDERR_HAS}")
  message(FATAL_ERROR "standard error does not say '${STDERR_HAS}':\n${stderr}")
endif()
if(EXPECTED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${TRACE}" "${EXPECTED}"
    RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${TRACE} differs from ${EXPECTED}")
  endif()
endif()
if(ABSENT AND EXISTS "${ABSENT}")
  message(FATAL_ERROR "${ABSENT} was written by a run that should not have started")
endif()
if(PNG)
  # Signature, IHDR length and type, width 499, height 415, bit depth 8, colour type 6 (RGBA).
  file(READ "${PNG}" header LIMIT 26 HEX)
  if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452000001f30000019f0806")
    message(FATAL_ERROR "${PNG} is not a 499 x 415 RGBA PNG: ${header}")
  endif()
  # It ends with its IEND chunk: nothing of an older file follows.
  file(SIZE "${PNG}" png_size)
  math(EXPR iend_at "${png_size} - 12")
  file(READ "${PNG}" ending OFFSET ${iend_at} HEX)
  if(NOT ending STREQUAL "0000000049454e44ae426082")
    message(FATAL_ERROR "${PNG} does not end with its IEND chunk: ${ending}")
  endif()
endif()
if(GOLDEN_PNG)
  execute_process(COMMAND ${EMULATOR} "${SAME_PICTURE}" "${PNG}" "${GOLDEN_PNG}" RESULT_VARIABLE different
    ERROR_VARIABLE difference)
  if(different)
    message(FATAL_ERROR "${PNG} does not show the picture of ${GOLDEN_PNG}:\n${difference}")
  endif()
endif()
if(WAV)
  # RIFF, its size, WAVE, a 16-byte PCM format of one channel at 48000 Hz, 96000 bytes a second, 2
  # bytes a sample of 16 bits, then the data's size: every size little-endian.
  math(EXPR data_size "${SAMPLES} * 2")
  math(EXPR riff_size "${data_size} + 36")
  set(header "")
  foreach(size ${riff_size} ${data_size})
    math(EXPR size_hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REGEX REPLACE "^0x" "" size_hex "${size_hex}")
    string(LENGTH "${size_hex}" digits)
    math(EXPR padding "8 - ${digits}")
    string(REPEAT "0" ${padding} zeros)
    string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" size_hex "${zeros}${size_hex}")
    list(APPEND header "${size_hex}")
  endforeach()
  list(GET header 0 riff_hex)
  list(GET header 1 data_hex)
  set(expected_header "52494646${riff_hex}57415645666d74201000000001000100")
  string(APPEND expected_header "80bb0000007701000200100064617461${data_hex}")
  file(READ "${WAV}" wav_header LIMIT 44 HEX)
  if(NOT wav_header STREQUAL expected_header)
    message(FATAL_ERROR "${WAV} is not a WAV of ${SAMPLES} samples: ${wav_header}")
  endif()
  file(SIZE "${WAV}" wav_size)
  math(EXPR expected_size "${data_size} + 44")
  if(NOT wav_size EQUAL expected_size)
    message(FATAL_ERROR "${WAV} holds ${wav_size} bytes, not ${expected_size}")
  endif()
  file(SHA256 "${WAV}" wav_sha256)
  if(NOT wav_sha256 STREQUAL WAV_SHA256)
    message(FATAL_ERROR "${WAV} has SHA-256 ${wav_sha256}, not ${WAV_SHA256}")
  endif()
endif()
if(UNCHANGED)
  file(SHA256 "${UNCHANGED}" unchanged_after)
  if(NOT unchanged_after STREQUAL unchanged_before)
    message(FATAL_ERROR "${UNCHANGED} was changed by the run")
  endif()
endif()
