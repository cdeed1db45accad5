# Sound clips: every recipe under recipes/SE and recipes/BGM is rendered by mw-synth into a
# 16-bit WAV master (${CMAKE_BINARY_DIR}/sound-masters/<SE|BGM>/<name>.wav, which the clip tests
# read), then encoded by oggenc into ${MW_ASSET_OUT}/Sounds/<SE|BGM>/<name>.ogg, which the game
# ships and plays. Each clip depends only on its own recipe and the synthesiser, so editing one
# recipe regenerates one clip.
find_program(MW_OGGENC oggenc)
if(NOT MW_OGGENC)
  message(FATAL_ERROR "oggenc not found: install the Debian package vorbis-tools (scripts/setup does)")
endif()
# Vorbis quality 5 (about 160 kbit/s for stereo music): no difference a player can hear from the
# masters, a tenth of their size.
set(MW_OGG_QUALITY 5 CACHE STRING "oggenc quality (-1..10) of the shipped sound clips")
set(MW_SOUND_MASTERS ${CMAKE_BINARY_DIR}/sound-masters)
set(MW_SOUND_FILES)
foreach(channel SE BGM)
  # WAV clips of earlier builds would be found before the Ogg ones.
  file(GLOB _mw_stale_wavs ${MW_ASSET_OUT}/Sounds/${channel}/*.wav)
  if(_mw_stale_wavs)
    file(REMOVE ${_mw_stale_wavs})
  endif()
  file(GLOB recipes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/recipes/${channel}/*.json)
  foreach(recipe ${recipes})
    get_filename_component(name ${recipe} NAME_WLE)
    set(master ${MW_SOUND_MASTERS}/${channel}/${name}.wav)
    set(clip ${MW_ASSET_OUT}/Sounds/${channel}/${name}.ogg)
    add_custom_command(
      OUTPUT ${master}
      COMMAND mw-synth ${recipe} ${master}
      DEPENDS ${recipe} mw-synth
      COMMENT "Synthesising ${channel}/${name}"
      VERBATIM)
    # The serial number is fixed so that the same master gives the same bytes on every build.
    add_custom_command(
      OUTPUT ${clip}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${MW_ASSET_OUT}/Sounds/${channel}
      COMMAND ${MW_OGGENC} --quiet -q ${MW_OGG_QUALITY} --serial 1 -o ${clip} ${master}
      DEPENDS ${master}
      COMMENT "Encoding ${channel}/${name}.ogg"
      VERBATIM)
    list(APPEND MW_SOUND_FILES ${clip})
  endforeach()
endforeach()

add_custom_target(mw_sounds DEPENDS ${MW_SOUND_FILES})
add_dependencies(mw_assets mw_sounds)
