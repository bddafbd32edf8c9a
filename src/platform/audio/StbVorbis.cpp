// The one place stb_vorbis's implementation is compiled (rather than linked
// from libstb), so that sanitizers and the fuzzer see inside it. Nothing may
// follow the include: its macros (L, C, R, ...) break later headers.
#include <stb_vorbis.h>
