// The game executable's own definitions of the few SDL_mixer, SDL_image and SDL_ttf functions the
// engine calls. Each opens its library on first use, so a headless run, which plays no sound and
// draws no text or image, never maps those libraries nor the dozens of codec libraries they pull in
// (FluidSynth, libsndfile, libtiff, libwebp, FreeType, HarfBuzz...): their relocations and static
// constructors were most of the process's start-up work. Linked into the executable only, with
// --as-needed (cmake/LaunchLink.cmake), so the three libraries drop out of its needed list; the tests
// and tools keep linking them directly.
//
// A library that cannot be opened (not installed beside the game) reads as the call failing with
// SDL's error set, which the callers already handle: silence instead of sound, an error for a font.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "app/launch/DeferredLibrary.h"

namespace {

using Grimwick::DeferredLibrary;

// Function-local statics: made once, thread-safely, by whichever call comes first.
DeferredLibrary& Mixer() {
  static DeferredLibrary library("libSDL2_mixer-2.0.so.0");
  return library;
}
DeferredLibrary& Image() {
  static DeferredLibrary library("libSDL2_image-2.0.so.0");
  return library;
}
DeferredLibrary& Ttf() {
  static DeferredLibrary library("libSDL2_ttf-2.0.so.0");
  return library;
}

}  // namespace

// Each definition repeats the header's declaration (the compiler checks they agree) and finds the real
// function once; every call of a stand-in sets SDL's error to why the real one is missing.
#define GRIMWICK_FORWARD(library, name)                                 \
  static const auto real = library().Find<decltype(&name)>(#name);      \
  if (!real) SDL_SetError("%s", library().Error().c_str())

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
  GRIMWICK_FORWARD(Mixer, Mix_OpenAudio);
  return real ? real(frequency, format, channels, chunksize) : -1;
}
int Mix_AllocateChannels(int numchans) {
  GRIMWICK_FORWARD(Mixer, Mix_AllocateChannels);
  return real ? real(numchans) : 0;
}
Mix_Chunk* Mix_LoadWAV(const char* file) {
  GRIMWICK_FORWARD(Mixer, Mix_LoadWAV);
  return real ? real(file) : nullptr;
}
void Mix_FreeChunk(Mix_Chunk* chunk) {
  GRIMWICK_FORWARD(Mixer, Mix_FreeChunk);
  if (real) real(chunk);
}
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  GRIMWICK_FORWARD(Mixer, Mix_PlayChannel);
  return real ? real(channel, chunk, loops) : -1;
}
int Mix_Volume(int channel, int volume) {
  GRIMWICK_FORWARD(Mixer, Mix_Volume);
  return real ? real(channel, volume) : 0;
}
int Mix_HaltChannel(int channel) {
  GRIMWICK_FORWARD(Mixer, Mix_HaltChannel);
  return real ? real(channel) : 0;
}
void Mix_Pause(int channel) {
  GRIMWICK_FORWARD(Mixer, Mix_Pause);
  if (real) real(channel);
}
void Mix_Resume(int channel) {
  GRIMWICK_FORWARD(Mixer, Mix_Resume);
  if (real) real(channel);
}
int Mix_Playing(int channel) {
  GRIMWICK_FORWARD(Mixer, Mix_Playing);
  return real ? real(channel) : 0;
}
void Mix_CloseAudio(void) {
  GRIMWICK_FORWARD(Mixer, Mix_CloseAudio);
  if (real) real();
}

int TTF_Init(void) {
  GRIMWICK_FORWARD(Ttf, TTF_Init);
  return real ? real() : -1;
}
TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
  GRIMWICK_FORWARD(Ttf, TTF_OpenFont);
  return real ? real(file, ptsize) : nullptr;
}
int TTF_FontLineSkip(const TTF_Font* font) {
  GRIMWICK_FORWARD(Ttf, TTF_FontLineSkip);
  return real ? real(font) : 0;
}
int TTF_SizeUTF8(TTF_Font* font, const char* text, int* w, int* h) {
  GRIMWICK_FORWARD(Ttf, TTF_SizeUTF8);
  return real ? real(font, text, w, h) : -1;
}
SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
  GRIMWICK_FORWARD(Ttf, TTF_RenderUTF8_Blended);
  return real ? real(font, text, fg) : nullptr;
}
void TTF_CloseFont(TTF_Font* font) {
  GRIMWICK_FORWARD(Ttf, TTF_CloseFont);
  if (real) real(font);
}
void TTF_Quit(void) {
  GRIMWICK_FORWARD(Ttf, TTF_Quit);
  if (real) real();
}

SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height) {
  GRIMWICK_FORWARD(Image, IMG_LoadSizedSVG_RW);
  return real ? real(src, width, height) : nullptr;
}
int IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst) {
  GRIMWICK_FORWARD(Image, IMG_SavePNG_RW);
  if (real) return real(surface, dst, freedst);
  // The real function closes `dst` when asked to, error or not; so does its stand-in.
  if (freedst && dst) SDL_RWclose(dst);
  return -1;
}
