# CLI11 and the JSON library are header-only, and most of the compile time of a unit that uses
# them goes to generating their inline code again (a precompiled header would save only their
# parsing, 2 % of it). The units of a library that use them are compiled as one, so that the
# code is generated once: a third of the CPU time of building wavco. The sanitizer build
# compiles every unit on its own, which keeps each one's includes complete.
#
#   wavco_unity_group(TARGET GROUP REGEX)   the units of TARGET with an include matching REGEX
#                                           (found when CMake configures) compiled as one
function(wavco_unity_group target group regex)
  if(WAVCO_SANITIZE)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(units ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  foreach(unit IN LISTS units)
    file(STRINGS ${folder}/${unit} library_includes REGEX "${regex}")
    if(library_includes)
      set_source_files_properties(${unit} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
    endif()
  endforeach()
endfunction()
