// The one translation unit that compiles tinygltf. stb_image and
// stb_image_write come compiled from the system stb library, so only their
// declarations are pulled in here.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_USE_CPP14
#include <tiny_gltf.h>
