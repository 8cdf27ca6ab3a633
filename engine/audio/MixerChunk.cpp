#include "engine/audio/MixerChunk.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cctype>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <chrono>

namespace eng {

#ifdef __EMSCRIPTEN__
// A browser page has no threads without cross-origin isolation: everything decodes inline.
bool DecodesInBackground(const std::filesystem::path&) { return false; }
#else
bool DecodesInBackground(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".ogg";
}
#endif

MixerChunk::Result MixerChunk::DecodeNow(const std::filesystem::path& file) {
  Result r;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  r.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // SDL's error text is per thread
  if (!r.chunk) r.error = rw ? Mix_GetError() : SDL_GetError();
  return r;
}

MixerChunk::Result MixerChunk::DecodeOnWorker(const std::filesystem::path& file) {
  Result r = DecodeNow(file);
  SDL_TLSCleanup();  // the thread ends here; SDL would keep its error text for ever
#ifdef __GLIBC__
  // The decoder's scratch memory was freed in this thread's own heap, which the game's other
  // threads never reuse: hand it back instead of keeping it resident.
  malloc_trim(0);
#endif
  return r;
}

std::shared_ptr<MixerChunk> MixerChunk::Decode(const std::filesystem::path& file) {
  std::shared_ptr<MixerChunk> c(new MixerChunk());
  if (DecodesInBackground(file)) {
    c->worker_ = std::async(std::launch::async, &MixerChunk::DecodeOnWorker, file);
  } else {
    Result r = DecodeNow(file);
    c->chunk_ = r.chunk;
    c->error_ = std::move(r.error);
  }
  return c;
}

MixerChunk::~MixerChunk() {
  Wait();
  if (chunk_) Mix_FreeChunk(chunk_);
}

void MixerChunk::Take() {
  Result r = worker_.get();
  chunk_ = r.chunk;
  error_ = std::move(r.error);
}

Mix_Chunk* MixerChunk::Ready() {
  if (worker_.valid() && worker_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Take();
  return worker_.valid() ? nullptr : chunk_;
}

bool MixerChunk::failed() {
  Ready();
  return !worker_.valid() && !chunk_;
}

void MixerChunk::Wait() {
  if (worker_.valid()) Take();
}

}  // namespace eng
