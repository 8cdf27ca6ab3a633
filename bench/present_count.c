// Counts the frames a program presents, for bench/window_cpu's measuring peer: preloaded
// (LD_PRELOAD), it keeps the count in the file PRESENT_COUNT_FILE names, rewritten in place at
// every present. Built by the benchmark itself; never part of the game.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static long presents;
static int out = -1;

static void Note(void) {
  ++presents;
  if (out < 0) {
    const char* file = getenv("PRESENT_COUNT_FILE");
    if (!file || (out = open(file, O_WRONLY | O_CREAT | O_TRUNC, 0644)) < 0) return;
  }
  char line[32];
  int n = snprintf(line, sizeof line, "%20ld\n", presents);
  if (pwrite(out, line, (size_t)n, 0) != n) return;
}

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
  Note();
  if (real) real(renderer);
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  Note();
  if (real) real(window);
}
