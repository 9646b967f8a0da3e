# The modules that wavco loads with dlopen (the pictures, the server): each lies in lib/wavco/
# beside bin/, at the same place relative to the program in the build tree and when installed,
# and shows only its plain C entry point: the libraries linked into it stay hidden, and none of
# its symbols may be left for the program to provide.
#
#   wavco_module(NAME SOURCES... LIBRARIES libs... PATH_FROM_BIN var)
#       the module NAME.so built from SOURCES and linked with LIBRARIES; var is set to its
#       path relative to the program's folder, for its loader to find it
function(wavco_module name)
  cmake_parse_arguments(ARG "" "PATH_FROM_BIN" "SOURCES;LIBRARIES" ${ARGN})
  set(module_dir ${CMAKE_INSTALL_LIBDIR}/wavco)
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  target_compile_definitions(${name} PRIVATE WAVCO_VERSION="${PROJECT_VERSION}")
  set_target_properties(${name} PROPERTIES
    PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${module_dir}
    CXX_VISIBILITY_PRESET hidden)
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--exclude-libs,ALL)
  install(TARGETS ${name} LIBRARY DESTINATION ${module_dir})
  file(RELATIVE_PATH from_bin /${CMAKE_INSTALL_BINDIR}
       /${module_dir}/${name}${CMAKE_SHARED_MODULE_SUFFIX})
  set(${ARG_PATH_FROM_BIN} ${from_bin} PARENT_SCOPE)
endfunction()
