# The game executable opens SDL_mixer, SDL_image and SDL_ttf only when it first calls them (see
# app/launch/DeferredCodecs.cpp): a headless run then loads 3 + their dependencies' libraries fewer.
# --as-needed drops the three from the executable's needed list once its own definitions satisfy every
# reference; -O1 lets the linker optimise the hash tables the loader searches.
set(_deferred_codecs ${GRIMWICK_ROOT}/app/launch/DeferredCodecs.cpp)
get_target_property(_app_sources app SOURCES)
list(REMOVE_ITEM _app_sources ${_deferred_codecs})
set_property(TARGET app PROPERTY SOURCES ${_app_sources})
target_sources(grimwick PRIVATE ${_deferred_codecs})
target_link_libraries(grimwick PRIVATE ${CMAKE_DL_LIBS})
target_link_options(grimwick PRIVATE LINKER:--as-needed LINKER:-O1)
