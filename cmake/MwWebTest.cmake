# The web build's browser test. It needs the web toolchain (scripts/web, run once, leaves its
# cache behind) and a few minutes, so it is registered only where that cache is present, or
# when MW_WEB_TEST is on (docs/web.md).
option(MW_WEB_TEST "Register the web build's browser test even without the web toolchain cache" OFF)
# CI builds the tests twice (GCC with sanitizers, clang); the browser test needs one of them only.
option(MW_WEB_TEST_AUTO "Register the browser test where the web toolchain cache is present" ON)
set(MW_WEB_CACHE "$ENV{MW_WEB_CACHE}")
if(NOT MW_WEB_CACHE)
  set(MW_WEB_CACHE "$ENV{HOME}/.cache/midnight-ward-web")
endif()
if(MW_WEB_TEST OR (MW_WEB_TEST_AUTO AND EXISTS "${MW_WEB_CACHE}/libs/VERSIONS"))
  add_test(NAME web.browser_title_story_reception_reload
    COMMAND ${PROJECT_SOURCE_DIR}/tests/web/run-web-test ${CMAKE_BINARY_DIR}
            ${CMAKE_BINARY_DIR}/web-test)
  set_tests_properties(web.browser_title_story_reception_reload PROPERTIES
    LABELS web TIMEOUT 1800 RUN_SERIAL ON)
endif()

# The split of the assets into the web build's two downloads, on this build's assets: it needs
# no web toolchain, so it runs everywhere (a scene of the title or the story that starts drawing
# from a picture fetched later fails here, not only in the browser).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  add_test(NAME web.asset_split_keeps_the_title_and_the_story_whole
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/web/split-assets-test.py
            ${CMAKE_BINARY_DIR}/assets ${CMAKE_BINARY_DIR}/web-split-test)
  set_tests_properties(web.asset_split_keeps_the_title_and_the_story_whole PROPERTIES LABELS web)
endif()
