// The image decoder compiled from its header into the fuzz targets. The
// system's stb library is built without the fuzzer's coverage hooks, so the
// PNG and glTF targets could not see which paths of the decoder an input
// reached; compiled here, the executable's own copy is the one every call
// resolves to, and the fuzzer steers by it.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
