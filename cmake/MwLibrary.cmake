# One small static library per layer. Own code builds with the full warning set; the presets and CI
# also turn on MW_WERROR so that a warning fails the build there.
function(mw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
    $<$<BOOL:${MW_WERROR}>:-Werror>
    # GCC 12 reports a false -Wrestrict inside std::string's inlined copy ("x" + std::string) once it
    # optimises (GCC bugs 105329 and 105651); nothing in our code can overlap there.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict>)
endfunction()

function(mw_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  mw_warnings(${name})
endfunction()

# A layer library from every .cpp of its folder; a layer with no code yet is an interface
# library so that the others can already link it. A layer is linked whole (every object file,
# referenced or not): its classes register themselves with static objects in their own files.
function(mw_add_layer name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${dir}/${ex})
  endforeach()
  if(sources)
    mw_add_library(${name}_objects SOURCES ${sources} DEPS ${ARG_DEPS})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_objects>")
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
