# Sound clips: every recipe under recipes/SE and recipes/BGM is rendered by mw-synth into
# ${MW_ASSET_OUT}/Sounds/<SE|BGM>/<name>.wav. Each clip depends only on its own recipe and the
# synthesiser, so editing one recipe regenerates one clip.
set(MW_SOUND_FILES)
foreach(channel SE BGM)
  file(GLOB recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/recipes/${channel}/*.json)
  foreach(recipe ${recipes})
    get_filename_component(name ${recipe} NAME_WLE)
    set(clip ${MW_ASSET_OUT}/Sounds/${channel}/${name}.wav)
    add_custom_command(
      OUTPUT ${clip}
      COMMAND mw-synth ${recipe} ${clip}
      DEPENDS ${recipe} mw-synth
      COMMENT "Synthesising ${channel}/${name}"
      VERBATIM)
    list(APPEND MW_SOUND_FILES ${clip})
  endforeach()
endforeach()

add_custom_target(mw_sounds DEPENDS ${MW_SOUND_FILES})
add_dependencies(mw_assets mw_sounds)
