# The game executable opens SDL, SDL_mixer, SDL_image and SDL_ttf only when it first calls them (see
# app/launch/): a headless run then loads none of them nor their dependencies' libraries.
# --as-needed drops them from the executable's needed list once its own definitions satisfy every
# reference; -O1 lets the linker optimise the hash tables the loader searches.
# Only the files that define those functions move to the executable: the tests link the real libraries.
set(_launch_sources ${GRIMWICK_ROOT}/app/launch/DeferredSdl.cpp ${GRIMWICK_ROOT}/app/launch/DeferredCodecs.cpp)
get_target_property(_app_sources app SOURCES)
list(REMOVE_ITEM _app_sources ${_launch_sources})
set_property(TARGET app PROPERTY SOURCES ${_app_sources})
target_sources(grimwick PRIVATE ${_launch_sources})
target_link_libraries(app PUBLIC ${CMAKE_DL_LIBS})
target_link_options(grimwick PRIVATE LINKER:--as-needed LINKER:-O1)
