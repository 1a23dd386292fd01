/*
 * Copies the renderer's current pixels into a surface, encodes that as PNG into a string and hands
 * the string to the file writer. Encoding finishes before the disk is touched, so a failed encode
 * leaves an existing file at the path alone. Each failing step puts its own message in the error
 * string.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/files/Files.h"

namespace engine {

namespace {

// An SDL stream that appends everything written to a string, so the PNG is made in memory and then
// written to disk in one atomic step like every other file.
class MemoryStream {
 public:
  // SDL takes plain function pointers, so the lambdas capture nothing and reach the string through
  // data1. If the allocation fails, Ops() stays null and Save reports it.
  MemoryStream() : _ops(SDL_AllocRW()) {
    if (!_ops) return;
    _ops->type = SDL_RWOPS_UNKNOWN;
    _ops->hidden.unknown.data1 = &_bytes;
    _ops->size = [](SDL_RWops* ops) -> Sint64 { return static_cast<Sint64>(Bytes(ops).size()); };
    _ops->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
      // Only "where am I" makes sense for an append-only stream.
      if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
        return static_cast<Sint64>(Bytes(ops).size());
      // SDL_SetError returns -1, which is also how a seek reports failure.
      return SDL_SetError("a screenshot stream cannot seek");
    };
    _ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // The result counts items, not bytes: size 4 and count 10 append 40 bytes and return 10.
    _ops->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
      Bytes(ops).append(static_cast<const char*>(data), size * count);
      return count;
    };
    // Closing frees nothing, because the destructor owns the SDL_RWops.
    _ops->close = [](SDL_RWops*) -> int { return 0; };
  }
  ~MemoryStream() {
    if (_ops) SDL_FreeRW(_ops);
  }
  // data1 holds the address of this object's own string, so a copy would write into the
  // original's.
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  SDL_RWops* Ops() const { return _ops; }
  const std::string& Data() const { return _bytes; }

 private:
  static std::string& Bytes(SDL_RWops* ops) { return *static_cast<std::string*>(ops->hidden.unknown.data1); }

  SDL_RWops* _ops;
  std::string _bytes;
};

}  // namespace

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
    error = std::string("cannot read the window size: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot make an image: ") + SDL_GetError();
    return false;
  }
  // The surface has the same pixel format as requested here, and its own pitch is passed so that
  // rows land where the surface expects them.
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
  MemoryStream png;
  // From here on failures set ok instead of returning, so that the surface is freed at the end.
  // The 0 given to IMG_SavePNG_RW leaves the stream open for its owner.
  if (!ok) {
    error = std::string("cannot read the window's pixels: ") + SDL_GetError();
  } else if (!png.Ops() || IMG_SavePNG_RW(surface, png.Ops(), 0) != 0) {
    error = "cannot encode " + path + ": " + IMG_GetError();
    ok = false;
  } else {
    try {
      Files::WriteAtomically(path, png.Data());
    } catch (const FileError& e) {
      error = e.what();
      ok = false;
    }
  }
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
