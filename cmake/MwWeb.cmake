# The web build (emscripten), made by scripts/web: the game's code for the browser and the page
# around it, with the assets of a desktop build (MW_WEB_ASSETS) packed beside it. The asset tools,
# the tests and the benchmarks are the desktop build's. The libraries (SDL2, SDL2_ttf with
# FreeType, SDL2_mixer, libpng with zlib) come from MW_WEB_LIBS, built by scripts/web from
# Debian's sources; PKG_CONFIG_LIBDIR points at their pkg-config files.
set(MW_WEB_LIBS "" CACHE PATH "The web libraries' install folder (scripts/web makes it)")
set(MW_WEB_ASSETS "" CACHE PATH "A desktop build's assets folder, packed for the browser")
if(NOT MW_WEB_LIBS OR NOT EXISTS "${MW_WEB_LIBS}/VERSIONS")
  message(FATAL_ERROR "MW_WEB_LIBS must name the web libraries (scripts/web builds them)")
endif()
if(NOT MW_WEB_ASSETS OR NOT EXISTS "${MW_WEB_ASSETS}/config")
  message(FATAL_ERROR "MW_WEB_ASSETS must name a desktop build's assets folder")
endif()

find_package(PkgConfig REQUIRED)
# nlohmann_json is headers only; scripts/web copies Debian's into the libraries' folder, so that
# the compiler never sees the system's own include folder (its C library is not the browser's).
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${MW_WEB_LIBS}/include")
list(APPEND CMAKE_PREFIX_PATH "${MW_WEB_LIBS}")
# pkg-config names the libraries' own folder; emscripten's toolchain would look for them only
# under its system root, and a bare -lSDL2 would make emcc fetch its own SDL2 port instead.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(PNG_LIBRARY "${MW_WEB_LIBS}/lib/libpng16.a" CACHE FILEPATH "")
set(PNG_PNG_INCLUDE_DIR "${MW_WEB_LIBS}/include" CACHE PATH "")
set(ZLIB_LIBRARY "${MW_WEB_LIBS}/lib/libz.a" CACHE FILEPATH "")
set(ZLIB_INCLUDE_DIR "${MW_WEB_LIBS}/include" CACHE PATH "")

# The layers are linked whole (their classes register themselves); CMake 3.25 knows no
# whole-archive linking for emscripten, whose wasm-ld takes the usual flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
include(cmake/MwLibrary.cmake)
# C++ exceptions are caught (the JSON reader throws); libc++ lacks from_chars for double.
# libc++ 13 has coroutines only as <experimental/coroutine> (compat/ maps them into std; clang
# 14 still warns that it finds them there).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine "SHELL:-isystem ${PROJECT_SOURCE_DIR}/runtime/backend/web/compat"
  "SHELL:-include ${PROJECT_SOURCE_DIR}/runtime/backend/web/FromCharsCompat.h")
add_link_options(-fexceptions)

add_subdirectory(runtime)
add_subdirectory(runtime/backend/web ${CMAKE_BINARY_DIR}/runtime-web)
add_subdirectory(data)
add_subdirectory(core)
add_subdirectory(game)
add_subdirectory(content)
add_subdirectory(hints)
add_subdirectory(scenes)
add_subdirectory(ads)
mw_add_layer(mw_app_lib app EXCLUDE main.cpp
  DEPS mw_content mw_hints mw_scenes mw_ads mw_game mw_core mw_data mw_backend_web)

set(MW_SITE ${CMAKE_BINARY_DIR}/site)
# Two downloads: what the start and the title need (packed into midnight-ward.data, fetched
# before main()), and the rest (midnight-ward-rest.data), fetched by the page while the title
# shows. The split is app/web/split-assets.py's; the stamp changes only when the first part did.
set(MW_FIRST_ASSETS ${CMAKE_BINARY_DIR}/first-assets)
set(MW_FIRST_STAMP ${CMAKE_BINARY_DIR}/first-assets.stamp)
add_custom_target(mw_web_split ALL
  COMMAND python3 ${PROJECT_SOURCE_DIR}/app/web/split-assets.py ${MW_WEB_ASSETS} ${MW_FIRST_ASSETS}
          ${MW_SITE}/midnight-ward-rest.data ${CMAKE_BINARY_DIR}/rest-index.json ${MW_FIRST_STAMP}
  BYPRODUCTS ${MW_FIRST_STAMP} ${MW_SITE}/midnight-ward-rest.data ${CMAKE_BINARY_DIR}/rest-index.json
  COMMENT "Splitting the assets into the first download and the rest")
file(MAKE_DIRECTORY ${MW_SITE})
add_executable(midnight-ward app/web/WebMain.cpp)
add_dependencies(midnight-ward mw_web_split)
target_link_libraries(midnight-ward PRIVATE mw_app_lib
  "${MW_WEB_LIBS}/lib/libfreetype.a" "${MW_WEB_LIBS}/lib/libpng16.a" "${MW_WEB_LIBS}/lib/libz.a")
mw_warnings(midnight-ward)
set(MW_WEB_EXPORTS _main,_mw_rest_arrived,_mw_music,_mw_scene,_mw_frames,_mw_pref,_mw_room,_mw_in_background,_mw_storage_copies,_mw_object_center,_malloc,_free)
target_link_options(midnight-ward PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=${MW_WEB_EXPORTS} -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  # SDL2's audio code calls these emscripten helpers, which are only linked when asked for.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/app/web/library-funcs.json
  -lidbfs.js "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/app/web/pre.js"
  "SHELL:--preload-file ${MW_FIRST_ASSETS}@/assets")
set_target_properties(midnight-ward PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MW_SITE} SUFFIX ".js"
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/app/web/pre.js;${PROJECT_SOURCE_DIR}/app/web/library-funcs.json;${MW_FIRST_STAMP}")

# The page, its script and the icon beside the game, at every build (a change to the page
# alone links nothing, so a step after the link would leave the old page in the site).
add_custom_target(mw_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/app/web/index.html
          ${PROJECT_SOURCE_DIR}/app/web/page.js ${PROJECT_SOURCE_DIR}/app/web/icon.svg ${MW_SITE}/)
