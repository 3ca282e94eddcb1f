/* The stb implementations the desktop links from Debian's libstb, compiled into the browser build.
 * (stb_vorbis.h carries its own, which AudioClip.cpp compiles on both.) */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>
