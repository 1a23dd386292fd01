// The game executable's own definitions of the SDL functions the engine calls. Each opens SDL on its
// first use, so a headless run, which opens no window, plays no sound and reads no input device, never
// maps SDL nor the X11, Wayland, PulseAudio, ALSA and D-Bus libraries SDL itself needs: they were about
// fifty of the process's fifty-four shared libraries, and the loader's symbol searches through them most
// of its work. Linked into the executable only, with --as-needed (cmake/LaunchLink.cmake), so SDL drops
// out of its needed list; the tests and tools keep linking SDL directly.
//
// SDL that cannot be opened reads as each call failing, with SDL_GetError saying why, which the callers
// already handle. Asking whether a subsystem runs, or shutting one, never opens SDL: nothing can run
// in a library that is not there.

#include <SDL.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "app/launch/DeferredLibrary.h"

namespace {

Grimwick::DeferredLibrary& Sdl() {
  static Grimwick::DeferredLibrary library("libSDL2-2.0.so.0");
  return library;
}

// The error a caller reads when SDL itself could not be opened.
thread_local std::string t_error;

// Copies the loader's reason into the error the caller will read, through the SDL_SetError defined
// below: with SDL unopened it ends in t_error, and with SDL open but lacking one function it goes
// to SDL itself. The "%s" keeps a percent sign in the reason from being taken as a format.
void Missing() { SDL_SetError("%s", Sdl().Error().c_str()); }

// A function of SDL only once SDL is in the process, for the calls that have nothing to ask of SDL
// before it is.
template <class Fn>
Fn OnceLoaded(std::atomic<Fn>& found, const char* symbol) {
  // The cache stays null until a lookup succeeds, so a miss is asked again on the next call.
  // Threads that race here at worst look up the same symbol twice and store the same address.
  Fn fn = found.load(std::memory_order_acquire);
  // FindLoaded passes RTLD_NOLOAD, so this can find SDL but not bring it in. For example,
  // SDL_WasInit gives 0 before SDL is opened; once SDL_InitSubSystem has opened it, the next
  // SDL_WasInit finds the real function here and keeps it.
  if (!fn && (fn = Sdl().FindLoaded<Fn>(symbol))) found.store(fn, std::memory_order_release);
  return fn;
}

}  // namespace

// Each definition repeats the header's declaration (the compiler checks they agree) and finds the real
// function once; a stand-in answers as SDL does when the call fails.
#define GRIMWICK_SDL(name)                                              \
  static const auto real = Sdl().Find<decltype(&name)>(#name);          \
  if (!real) Missing()

Uint32 SDL_WasInit(Uint32 flags) {
  // An atomic rather than the macro's static const: a const would fix the null of an early call
  // for the rest of the run, and subsystems started later would keep reading as stopped.
  static std::atomic<decltype(&SDL_WasInit)> real{nullptr};
  const auto fn = OnceLoaded(real, "SDL_WasInit");
  return fn ? fn(flags) : 0;
}
// With SDL not in the process this returns without setting an error, so shutdown code can call it
// whether or not anything was started.
void SDL_QuitSubSystem(Uint32 flags) {
  static std::atomic<decltype(&SDL_QuitSubSystem)> real{nullptr};
  if (const auto fn = OnceLoaded(real, "SDL_QuitSubSystem")) fn(flags);
}
// Reads from SDL as soon as it is in the process, and from t_error otherwise, matching where
// SDL_SetError puts the text. The t_error pointer holds only until this thread sets another error
// or ends; with nothing failed yet it is an empty string.
const char* SDL_GetError(void) {
  static std::atomic<decltype(&SDL_GetError)> real{nullptr};
  const auto fn = OnceLoaded(real, "SDL_GetError");
  return fn ? fn() : t_error.c_str();
}
// Variable arguments cannot be handed on to another variadic function, so the message is formatted
// here first. Text beyond 1023 characters is cut off, the last byte of the buffer being the
// terminator.
int SDL_SetError(SDL_PRINTF_FORMAT_STRING const char* fmt, ...) {
  char message[1024];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(message, sizeof message, fmt, args);
  va_end(args);
  // GRIMWICK_SDL must not be used here: when SDL is missing it calls Missing, which calls this
  // function again, without end. The finished message goes through "%s" because it may hold
  // percent signs of its own: "50%%" has become "50%" by now and must not be formatted twice.
  // Unlike SDL_GetError, this opens SDL if nothing has yet.
  if (const auto real = Sdl().Find<decltype(&SDL_SetError)>("SDL_SetError")) return real("%s", message);
  t_error = message;
  // SDL's own function also returns -1 in every case, so callers can return its result directly as
  // their failure code.
  return -1;
}

int SDL_InitSubSystem(Uint32 flags) {
  // The macro's static initialiser runs Find on the first call only, but its check for null runs
  // on every call. A repeated failure therefore sets the error afresh, and SDL_GetError right
  // after it speaks of this call.
  GRIMWICK_SDL(SDL_InitSubSystem);
  return real ? real(flags) : -1;
}
// Without SDL this returns at once, with no wait.
void SDL_Delay(Uint32 ms) {
  GRIMWICK_SDL(SDL_Delay);
  if (real) real(ms);
}
Uint64 SDL_GetPerformanceCounter(void) {
  GRIMWICK_SDL(SDL_GetPerformanceCounter);
  return real ? real() : 0;
}
// The fallback is 1 rather than 0 because callers divide by it: with the counter stuck at 0, an
// elapsed time comes out as (0 - 0) / 1 = 0 instead of a division by zero.
Uint64 SDL_GetPerformanceFrequency(void) {
  GRIMWICK_SDL(SDL_GetPerformanceFrequency);
  return real ? real() : 1;
}
// Falling back to the caller's default is also what SDL does for a hint that is not set.
SDL_bool SDL_GetHintBoolean(const char* name, SDL_bool default_value) {
  GRIMWICK_SDL(SDL_GetHintBoolean);
  return real ? real(name, default_value) : default_value;
}
// 0 means no event is waiting, so a loop that drains the queue ends at once. The event is not
// written then.
int SDL_PollEvent(SDL_Event* event) {
  GRIMWICK_SDL(SDL_PollEvent);
  return real ? real(event) : 0;
}
// Without SDL, `result` is left as it was, so it may be read only after SDL_TRUE.
SDL_bool SDL_IntersectRect(const SDL_Rect* A, const SDL_Rect* B, SDL_Rect* result) {
  GRIMWICK_SDL(SDL_IntersectRect);
  return real ? real(A, B, result) : SDL_FALSE;
}
SDL_bool SDL_HasIntersection(const SDL_Rect* A, const SDL_Rect* B) {
  GRIMWICK_SDL(SDL_HasIntersection);
  return real ? real(A, B) : SDL_FALSE;
}

// Files and memory streams.
SDL_RWops* SDL_AllocRW(void) {
  // Null is also what SDL returns when it runs out of memory, so one check in the caller covers
  // both.
  GRIMWICK_SDL(SDL_AllocRW);
  return real ? real() : nullptr;
}
void SDL_FreeRW(SDL_RWops* area) {
  GRIMWICK_SDL(SDL_FreeRW);
  if (real) real(area);
}
SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
  GRIMWICK_SDL(SDL_RWFromFile);
  return real ? real(file, mode) : nullptr;
}
// IMG_SavePNG_RW's fallback in DeferredCodecs.cpp closes its stream through this function.
int SDL_RWclose(SDL_RWops* context) {
  GRIMWICK_SDL(SDL_RWclose);
  return real ? real(context) : -1;
}

// Surfaces.
SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format) {
  GRIMWICK_SDL(SDL_CreateRGBSurfaceWithFormat);
  return real ? real(flags, width, height, depth, format) : nullptr;
}
SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 pixel_format, Uint32 flags) {
  GRIMWICK_SDL(SDL_ConvertSurfaceFormat);
  return real ? real(src, pixel_format, flags) : nullptr;
}
// Doing nothing loses nothing here: with SDL missing, the surface functions above return null, so
// there is no surface of theirs to free.
void SDL_FreeSurface(SDL_Surface* surface) {
  GRIMWICK_SDL(SDL_FreeSurface);
  if (real) real(surface);
}

// The window.
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  GRIMWICK_SDL(SDL_CreateWindow);
  return real ? real(title, x, y, w, h, flags) : nullptr;
}
void SDL_DestroyWindow(SDL_Window* window) {
  GRIMWICK_SDL(SDL_DestroyWindow);
  if (real) real(window);
}
Uint32 SDL_GetWindowFlags(SDL_Window* window) {
  GRIMWICK_SDL(SDL_GetWindowFlags);
  return real ? real(window) : 0;
}
SDL_Window* SDL_GetWindowFromID(Uint32 id) {
  GRIMWICK_SDL(SDL_GetWindowFromID);
  return real ? real(id) : nullptr;
}
// 0 is not a valid window ID, and SDL_GetWindowFromID gives null for it here, so the two fallbacks
// agree.
Uint32 SDL_GetWindowID(SDL_Window* window) {
  GRIMWICK_SDL(SDL_GetWindowID);
  return real ? real(window) : 0;
}
Uint32 SDL_GetWindowPixelFormat(SDL_Window* window) {
  // The cast gives both arms of the conditional the type Uint32; the constant itself is an enum
  // value.
  GRIMWICK_SDL(SDL_GetWindowPixelFormat);
  return real ? real(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
}
// The surface uses `pixels` in place without copying them, so the caller must keep that memory
// alive until the surface is freed.
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch,
                                                Uint32 format) {
  GRIMWICK_SDL(SDL_CreateRGBSurfaceWithFormatFrom);
  return real ? real(pixels, width, height, depth, pitch, format) : nullptr;
}
int SDL_SetSurfaceBlendMode(SDL_Surface* surface, SDL_BlendMode blendMode) {
  GRIMWICK_SDL(SDL_SetSurfaceBlendMode);
  return real ? real(surface, blendMode) : -1;
}
// SDL_BlitScaled is a macro for this name in SDL's header, so this is the symbol that callers of
// either one link to.
int SDL_UpperBlitScaled(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  GRIMWICK_SDL(SDL_UpperBlitScaled);
  return real ? real(src, srcrect, dst, dstrect) : -1;
}
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
  GRIMWICK_SDL(SDL_GetWindowSize);
  // The function returns nothing, so a caller sees failure only in the sizes: both are set to 0
  // rather than left uninitialised. Either pointer may be null.
  if (real) return real(window, w, h);
  if (w) *w = 0;
  if (h) *h = 0;
}
int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
  GRIMWICK_SDL(SDL_SetWindowFullscreen);
  return real ? real(window, flags) : -1;
}
// On -1 from the fallback the three outputs are untouched, so callers must check the result before
// using them.
int SDL_GetDisplayDPI(int displayIndex, float* ddpi, float* hdpi, float* vdpi) {
  GRIMWICK_SDL(SDL_GetDisplayDPI);
  return real ? real(displayIndex, ddpi, hdpi, vdpi) : -1;
}

// Game controllers.
int SDL_NumJoysticks(void) {
  // A negative count is SDL's error value; a loop from 0 up to it runs no times.
  GRIMWICK_SDL(SDL_NumJoysticks);
  return real ? real() : -1;
}
SDL_bool SDL_IsGameController(int joystick_index) {
  GRIMWICK_SDL(SDL_IsGameController);
  return real ? real(joystick_index) : SDL_FALSE;
}
SDL_GameController* SDL_GameControllerOpen(int joystick_index) {
  GRIMWICK_SDL(SDL_GameControllerOpen);
  return real ? real(joystick_index) : nullptr;
}
void SDL_GameControllerClose(SDL_GameController* gamecontroller) {
  GRIMWICK_SDL(SDL_GameControllerClose);
  if (real) real(gamecontroller);
}
SDL_Joystick* SDL_GameControllerGetJoystick(SDL_GameController* gamecontroller) {
  GRIMWICK_SDL(SDL_GameControllerGetJoystick);
  return real ? real(gamecontroller) : nullptr;
}
// -1 cannot be mistaken for a device, since SDL's instance IDs start at 0.
SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick* joystick) {
  GRIMWICK_SDL(SDL_JoystickInstanceID);
  return real ? real(joystick) : -1;
}

// The renderer and its textures.
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  GRIMWICK_SDL(SDL_CreateRenderer);
  return real ? real(window, index, flags) : nullptr;
}
void SDL_DestroyRenderer(SDL_Renderer* renderer) {
  GRIMWICK_SDL(SDL_DestroyRenderer);
  if (real) real(renderer);
}
int SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
  GRIMWICK_SDL(SDL_GetRendererInfo);
  return real ? real(renderer, info) : -1;
}
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
  GRIMWICK_SDL(SDL_GetRendererOutputSize);
  return real ? real(renderer, w, h) : -1;
}
SDL_Window* SDL_RenderGetWindow(SDL_Renderer* renderer) {
  GRIMWICK_SDL(SDL_RenderGetWindow);
  return real ? real(renderer) : nullptr;
}
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
  GRIMWICK_SDL(SDL_CreateTexture);
  return real ? real(renderer, format, access, w, h) : nullptr;
}
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  GRIMWICK_SDL(SDL_CreateTextureFromSurface);
  return real ? real(renderer, surface) : nullptr;
}
void SDL_DestroyTexture(SDL_Texture* texture) {
  GRIMWICK_SDL(SDL_DestroyTexture);
  if (real) real(texture);
}
int SDL_QueryTexture(SDL_Texture* texture, Uint32* format, int* access, int* w, int* h) {
  GRIMWICK_SDL(SDL_QueryTexture);
  return real ? real(texture, format, access, w, h) : -1;
}
int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
  GRIMWICK_SDL(SDL_SetTextureAlphaMod);
  return real ? real(texture, alpha) : -1;
}
int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
  GRIMWICK_SDL(SDL_SetTextureBlendMode);
  return real ? real(texture, blendMode) : -1;
}
int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
  GRIMWICK_SDL(SDL_SetTextureColorMod);
  return real ? real(texture, r, g, b) : -1;
}
// As in the two getters after it, the fallback writes no output. Code that saves a texture's state
// to restore it later must check for -1 first, or it would restore an unset value.
int SDL_GetTextureAlphaMod(SDL_Texture* texture, Uint8* alpha) {
  GRIMWICK_SDL(SDL_GetTextureAlphaMod);
  return real ? real(texture, alpha) : -1;
}
int SDL_GetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode* blendMode) {
  GRIMWICK_SDL(SDL_GetTextureBlendMode);
  return real ? real(texture, blendMode) : -1;
}
int SDL_GetTextureColorMod(SDL_Texture* texture, Uint8* r, Uint8* g, Uint8* b) {
  GRIMWICK_SDL(SDL_GetTextureColorMod);
  return real ? real(texture, r, g, b) : -1;
}
// On -1 neither `pixels` nor `pitch` is set, so nothing may be written through them. Only a
// successful lock is to be paired with SDL_UnlockTexture.
int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
  GRIMWICK_SDL(SDL_LockTexture);
  return real ? real(texture, rect, pixels, pitch) : -1;
}
void SDL_UnlockTexture(SDL_Texture* texture) {
  GRIMWICK_SDL(SDL_UnlockTexture);
  if (real) real(texture);
}
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  GRIMWICK_SDL(SDL_UpdateTexture);
  return real ? real(texture, rect, pixels, pitch) : -1;
}
int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
  GRIMWICK_SDL(SDL_SetRenderTarget);
  return real ? real(renderer, texture) : -1;
}
int SDL_GetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode* blendMode) {
  GRIMWICK_SDL(SDL_GetRenderDrawBlendMode);
  return real ? real(renderer, blendMode) : -1;
}
int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
  GRIMWICK_SDL(SDL_SetRenderDrawBlendMode);
  return real ? real(renderer, blendMode) : -1;
}
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  GRIMWICK_SDL(SDL_SetRenderDrawColor);
  return real ? real(renderer, r, g, b, a) : -1;
}
void SDL_RenderGetScale(SDL_Renderer* renderer, float* scaleX, float* scaleY) {
  GRIMWICK_SDL(SDL_RenderGetScale);
  if (real) return real(renderer, scaleX, scaleY);
  // 1 is the neutral scale: coordinates multiplied or divided by it stay the same, where 0 would
  // break a division.
  if (scaleX) *scaleX = 1.0f;
  if (scaleY) *scaleY = 1.0f;
}
void SDL_RenderGetViewport(SDL_Renderer* renderer, SDL_Rect* rect) {
  GRIMWICK_SDL(SDL_RenderGetViewport);
  if (real) return real(renderer, rect);
  // An empty rectangle at the origin gives the caller defined values, with no area to draw in.
  if (rect) *rect = SDL_Rect{0, 0, 0, 0};
}
void SDL_RenderGetClipRect(SDL_Renderer* renderer, SDL_Rect* rect) {
  GRIMWICK_SDL(SDL_RenderGetClipRect);
  if (real) return real(renderer, rect);
  // SDL also reports an empty rectangle when clipping is off, which agrees with the SDL_FALSE that
  // SDL_RenderIsClipEnabled falls back to.
  if (rect) *rect = SDL_Rect{0, 0, 0, 0};
}
SDL_bool SDL_RenderIsClipEnabled(SDL_Renderer* renderer) {
  GRIMWICK_SDL(SDL_RenderIsClipEnabled);
  return real ? real(renderer) : SDL_FALSE;
}
int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  GRIMWICK_SDL(SDL_RenderSetClipRect);
  return real ? real(renderer, rect) : -1;
}
int SDL_RenderClear(SDL_Renderer* renderer) {
  GRIMWICK_SDL(SDL_RenderClear);
  return real ? real(renderer) : -1;
}
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect) {
  GRIMWICK_SDL(SDL_RenderCopy);
  return real ? real(renderer, texture, srcrect, dstrect) : -1;
}
int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect) {
  GRIMWICK_SDL(SDL_RenderCopyF);
  return real ? real(renderer, texture, srcrect, dstrect) : -1;
}
int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect,
                      const double angle, const SDL_FPoint* center, const SDL_RendererFlip flip) {
  GRIMWICK_SDL(SDL_RenderCopyExF);
  return real ? real(renderer, texture, srcrect, dstrect, angle, center, flip) : -1;
}
int SDL_RenderDrawLineF(SDL_Renderer* renderer, float x1, float y1, float x2, float y2) {
  GRIMWICK_SDL(SDL_RenderDrawLineF);
  return real ? real(renderer, x1, y1, x2, y2) : -1;
}
// The points form one joined path, so `count` points give count - 1 segments: a closed rectangle
// needs 5 points, the first repeated at the end.
int SDL_RenderDrawLinesF(SDL_Renderer* renderer, const SDL_FPoint* points, int count) {
  GRIMWICK_SDL(SDL_RenderDrawLinesF);
  return real ? real(renderer, points, count) : -1;
}
int SDL_RenderDrawRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
  GRIMWICK_SDL(SDL_RenderDrawRectF);
  return real ? real(renderer, rect) : -1;
}
int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
  GRIMWICK_SDL(SDL_RenderFillRectF);
  return real ? real(renderer, rect) : -1;
}
int SDL_RenderFillRectsF(SDL_Renderer* renderer, const SDL_FRect* rects, int count) {
  GRIMWICK_SDL(SDL_RenderFillRectsF);
  return real ? real(renderer, rects, count) : -1;
}
// Each three indices make a triangle, so a quad can be sent as 4 vertices and 6 indices. With null
// `indices` the vertices are taken in order, three at a time.
int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices,
                       const int* indices, int num_indices) {
  GRIMWICK_SDL(SDL_RenderGeometry);
  return real ? real(renderer, texture, vertices, num_vertices, indices, num_indices) : -1;
}
// The caller's buffer must hold `pitch` bytes for each row read: 320 by 200 pixels at 4 bytes each
// need a pitch of 1280 and 256000 bytes. The fallback leaves the buffer untouched.
int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch) {
  GRIMWICK_SDL(SDL_RenderReadPixels);
  return real ? real(renderer, rect, format, pixels, pitch) : -1;
}
// With no result to return, a missing SDL shows only through SDL_GetError.
void SDL_RenderPresent(SDL_Renderer* renderer) {
  GRIMWICK_SDL(SDL_RenderPresent);
  if (real) real(renderer);
}
