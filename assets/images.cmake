# Pictures, fonts, templates, scenes, data tables and settings → ${MW_ASSET_OUT}.
#
#   assets/Images/<Atlas>/<Sprite>.svg  → svg-cache PNG (one per SVG) → atlas-masters/<Atlas>.atlas.json
#                                          + pages → the same with palette pages where unseen
#   assets/Prefabs/**.json, assets/Scenes/**.json, assets/data/**, assets/config/**  → copied
#   Debian's Maru font                   → Fonts/Maru.ttf, cut to the characters the game shows
#
# Every step is its own build command with exact inputs, so a rebuild redoes only what changed
# and a build with nothing changed does nothing. Removing a source leaves its old copy in
# ${MW_ASSET_OUT} until the folder is deleted (the game never asks for it, so it is harmless).

set(MW_ASSET_SRC ${CMAKE_CURRENT_SOURCE_DIR})
set(MW_SVG_CACHE ${CMAKE_BINARY_DIR}/svg-cache)
set(MW_RENDER_SVG ${PROJECT_SOURCE_DIR}/tools/render-svg)
set(MW_ATLAS_DENSITY 1 CACHE STRING "Atlas picture pixels per design pixel (SVGs are drawn in design pixels)")

set(MW_ATLAS_MASTERS ${CMAKE_BINARY_DIR}/atlas-masters)
set(MW_ATLAS_MIN_PSNR 45 CACHE STRING "Least PSNR (dB) of a palette atlas page against the packed one")
find_program(MW_PNGQUANT pngquant)
if(NOT MW_PNGQUANT)
  message(FATAL_ERROR "pngquant not found: install the Debian package pngquant (scripts/setup does)")
endif()

find_program(MW_RSVG_CONVERT rsvg-convert)
if(NOT MW_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install the Debian package librsvg2-bin (scripts/setup does)")
endif()

# Sprite and atlas names end up in resource paths, JSON and command lines: keep them plain.
set(_mw_name_re "^[A-Za-z0-9_-]+$")

# --- Atlases: every folder under Images/ that directly holds SVG files ---------------------------
file(GLOB_RECURSE _mw_svgs CONFIGURE_DEPENDS RELATIVE ${MW_ASSET_SRC}
     ${MW_ASSET_SRC}/Images/*.svg ${MW_ASSET_SRC}/Images/*.SVG)
list(SORT _mw_svgs)

set(_mw_atlases "")
set(_mw_atlases_folded "")
foreach(rel IN LISTS _mw_svgs)
  get_filename_component(atlas ${rel} DIRECTORY)
  get_filename_component(name ${rel} NAME)
  string(REGEX REPLACE "\\.[sS][vV][gG]$" "" name "${name}")
  if(NOT name MATCHES "${_mw_name_re}")
    message(FATAL_ERROR "assets/${rel}: the sprite name \"${name}\" may hold only letters, digits, '_' and '-'")
  endif()
  string(REPLACE "/" ";" _parts "${atlas}")
  foreach(part IN LISTS _parts)
    if(NOT part MATCHES "${_mw_name_re}")
      message(FATAL_ERROR "assets/${rel}: the folder name \"${part}\" may hold only letters, digits, '_' and '-'")
    endif()
  endforeach()

  list(FIND _mw_atlases "${atlas}" idx)
  if(idx EQUAL -1)
    string(TOLOWER "${atlas}" folded)
    list(FIND _mw_atlases_folded "${folded}" clash)
    if(NOT clash EQUAL -1)
      list(GET _mw_atlases ${clash} other)
      message(FATAL_ERROR "assets/${other} and assets/${atlas} are atlas folders whose names are "
                          "the same ignoring case: rename one of them")
    endif()
    list(APPEND _mw_atlases_folded "${folded}")
    list(LENGTH _mw_atlases idx)
    list(APPEND _mw_atlases "${atlas}")
    set(_mw_atlas_${idx}_svgs "")
    set(_mw_atlas_${idx}_folded "")
  endif()
  # Two pictures whose names differ only in case (or only in the case of ".svg") would be one
  # sprite on a case-insensitive disk and are almost surely a slip.
  string(TOLOWER "${name}" folded)
  list(FIND _mw_atlas_${idx}_folded "${folded}" clash)
  if(NOT clash EQUAL -1)
    list(GET _mw_atlas_${idx}_svgs ${clash} other)
    message(FATAL_ERROR "assets/${other} and assets/${rel} give sprite names that are the same "
                        "ignoring case, which the game cannot tell apart: rename one of them")
  endif()
  list(APPEND _mw_atlas_${idx}_folded "${folded}")
  list(APPEND _mw_atlas_${idx}_svgs "${rel}")
endforeach()

# Pages by view: which view (a scene, a folder of templates) shows each sprite is read from the
# templates and scenes, so that a view's sprites are packed onto pages of their own. The contact
# sheet is a page for looking at pictures, not a view of the game, and is left out.
file(GLOB_RECURSE _mw_view_sources CONFIGURE_DEPENDS
     ${MW_ASSET_SRC}/Prefabs/*.json ${MW_ASSET_SRC}/Scenes/*.json)
set(MW_SPRITE_VIEWS ${PROJECT_SOURCE_DIR}/tools/atlas/sprite-views)

set(_mw_atlas_outputs "")
list(LENGTH _mw_atlases _mw_atlas_count)
if(_mw_atlas_count GREATER 0)
  math(EXPR _last "${_mw_atlas_count} - 1")
  foreach(idx RANGE ${_last})
    list(GET _mw_atlases ${idx} atlas)
    set(pngs "")
    set(sprite_names "")
    foreach(rel IN LISTS _mw_atlas_${idx}_svgs)
      get_filename_component(name ${rel} NAME)
      string(REGEX REPLACE "\\.[sS][vV][gG]$" "" name "${name}")
      set(png ${MW_SVG_CACHE}/${atlas}/${name}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${MW_RENDER_SVG} --quiet --scale ${MW_ATLAS_DENSITY} ${MW_ASSET_SRC}/${rel} ${png}
        DEPENDS ${MW_ASSET_SRC}/${rel} ${MW_RENDER_SVG}
        COMMENT "Rendering assets/${rel}"
        VERBATIM)
      list(APPEND pngs ${png})
      list(APPEND sprite_names ${name})
    endforeach()
    set(views ${MW_ATLAS_MASTERS}/${atlas}.views.tsv)
    add_custom_command(OUTPUT ${views}
      COMMAND ${MW_SPRITE_VIEWS} --atlas ${atlas} --assets ${MW_ASSET_SRC} --out ${views}
              --ignore Scenes/ContactSheet.json ${sprite_names}
      DEPENDS ${_mw_view_sources} ${MW_SPRITE_VIEWS}
      COMMENT "Finding the views of atlas ${atlas}"
      VERBATIM)
    # Packed into atlas-masters/, then each page made a palette PNG where no one could tell.
    set(packed ${MW_ATLAS_MASTERS}/${atlas}.atlas.json)
    set(index ${MW_ASSET_OUT}/${atlas}.atlas.json)
    get_filename_component(index_dir ${index} DIRECTORY)
    add_custom_command(OUTPUT ${packed}
      COMMAND mw-atlas-pack --atlas ${atlas} --density ${MW_ATLAS_DENSITY} --views ${views} ${MW_ATLAS_MASTERS}/${atlas} ${pngs}
      DEPENDS ${pngs} ${views} mw-atlas-pack
      COMMENT "Packing atlas ${atlas}"
      VERBATIM)
    add_custom_command(OUTPUT ${index}
      COMMAND mw-atlas-quantise --pngquant ${MW_PNGQUANT} --min-psnr ${MW_ATLAS_MIN_PSNR} ${packed} ${index_dir}
      DEPENDS ${packed} mw-atlas-quantise
      COMMENT "Quantising atlas ${atlas}"
      VERBATIM)
    list(APPEND _mw_atlas_outputs ${index})
  endforeach()
endif()
add_custom_target(mw_images DEPENDS ${_mw_atlas_outputs})

# --- Copies: templates, scenes, data tables, settings --------------------------------------------
file(GLOB_RECURSE _mw_copies CONFIGURE_DEPENDS RELATIVE ${MW_ASSET_SRC}
     ${MW_ASSET_SRC}/Prefabs/*.json ${MW_ASSET_SRC}/Scenes/*.json
     ${MW_ASSET_SRC}/data/* ${MW_ASSET_SRC}/config/*)
list(SORT _mw_copies)
set(_mw_data_outputs "")
foreach(rel IN LISTS _mw_copies)
  add_custom_command(OUTPUT ${MW_ASSET_OUT}/${rel}
    COMMAND ${CMAKE_COMMAND} -E copy ${MW_ASSET_SRC}/${rel} ${MW_ASSET_OUT}/${rel}
    DEPENDS ${MW_ASSET_SRC}/${rel}
    COMMENT "Copying assets/${rel}"
    VERBATIM)
  list(APPEND _mw_data_outputs ${MW_ASSET_OUT}/${rel})
endforeach()

# --- Fonts from Debian ---------------------------------------------------------------------------
# The game's one face, Maru, is cut down at build time to the characters of the tables,
# templates and scenes (and the string literals of the game code, and printable ASCII): a text
# added anywhere there is in the font at the next build, and FontGlyphs tests hold every text to
# it. The licence (Apache-2.0) asks that it travels with every copy, so the notices go beside it.
# No other font is shipped: nothing names one (a story face would be one more subset here).
set(_mw_maru /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf)
find_program(MW_PYFTSUBSET pyftsubset)
if(NOT EXISTS ${_mw_maru})
  message(FATAL_ERROR "${_mw_maru} is missing: install the Debian package fonts-motoya-l-maruberi "
                      "(scripts/setup does)")
endif()
if(NOT MW_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: install the Debian packages fonttools and "
                      "python3-fonttools (scripts/setup does)")
endif()
set(_mw_text_sources "")
foreach(rel IN LISTS _mw_copies)
  if(rel MATCHES "^(Prefabs|Scenes|data)/")
    list(APPEND _mw_text_sources ${MW_ASSET_SRC}/${rel})
  endif()
endforeach()
set(_mw_code_args "")
foreach(dir game content hints scenes core data)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${dir})
    file(GLOB_RECURSE _code CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp
         ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND _mw_text_sources ${_code})
    list(APPEND _mw_code_args --code ${PROJECT_SOURCE_DIR}/${dir})
  endif()
endforeach()
set(MW_FONT_CHARS ${CMAKE_BINARY_DIR}/font-chars.txt)
add_custom_command(OUTPUT ${MW_ASSET_OUT}/Fonts/Maru.ttf ${MW_FONT_CHARS}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/fonts/subset-font ${_mw_maru} ${MW_ASSET_OUT}/Fonts/Maru.ttf
          ${MW_FONT_CHARS} ${_mw_code_args} ${MW_ASSET_SRC}/data ${MW_ASSET_SRC}/Prefabs
          ${MW_ASSET_SRC}/Scenes
  DEPENDS ${_mw_maru} ${_mw_text_sources} ${PROJECT_SOURCE_DIR}/tools/fonts/subset-font
  COMMENT "Cutting Fonts/Maru.ttf down to the game's characters"
  VERBATIM)
list(APPEND _mw_data_outputs ${MW_ASSET_OUT}/Fonts/Maru.ttf)
foreach(entry
    "/usr/share/doc/fonts-motoya-l-maruberi/copyright|Fonts/Maru.copyright.txt|fonts-motoya-l-maruberi"
    "/usr/share/common-licenses/Apache-2.0|Fonts/Apache-2.0.txt|base-files")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 src)
  list(GET entry 1 dest)
  list(GET entry 2 package)
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "${src} is missing: install the Debian package ${package} "
                        "(scripts/setup does)")
  endif()
  add_custom_command(OUTPUT ${MW_ASSET_OUT}/${dest}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${MW_ASSET_OUT}/${dest}
    DEPENDS ${src}
    COMMENT "Copying ${dest} (${package})"
    VERBATIM)
  list(APPEND _mw_data_outputs ${MW_ASSET_OUT}/${dest})
endforeach()
# Left behind by earlier builds, which shipped a second face whole.
file(REMOVE ${MW_ASSET_OUT}/Fonts/Klee.ttf ${MW_ASSET_OUT}/Fonts/Klee.copyright.txt)
add_custom_target(mw_asset_files DEPENDS ${_mw_data_outputs})

add_dependencies(mw_assets mw_images mw_asset_files)

# --- Tests: a build with nothing changed does no asset work; the rules above hold --------------
if(MW_BUILD_TESTS AND CMAKE_GENERATOR MATCHES "Ninja")
  enable_testing()  # this folder is read before the top level turns testing on
  add_test(NAME assets.noop_rebuild
    COMMAND ${PROJECT_SOURCE_DIR}/tools/check-noop-build.sh ${CMAKE_BINARY_DIR} mw_assets)
  set_tests_properties(assets.noop_rebuild PROPERTIES ENVIRONMENT "NINJA=${CMAKE_MAKE_PROGRAM}")
  # The naming rules above and a broken SVG, on throwaway asset folders.
  add_test(NAME assets.images_rules
    COMMAND ${PROJECT_SOURCE_DIR}/tools/atlas/check-images-rules.sh ${CMAKE_CURRENT_LIST_FILE}
            ${MW_RENDER_SVG} ${CMAKE_COMMAND} ${CMAKE_MAKE_PROGRAM})
endif()
