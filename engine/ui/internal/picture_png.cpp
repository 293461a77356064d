// PNG through libpng, which reads row by row: the pixels it inflates are bounded by the header's
// size however much compressed data follows, and every allocation goes through a counted budget.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/ui/internal/picture_codecs.h"

namespace engine {
namespace {

// Ancillary chunks (text, colour profiles) are skipped past this size; a picture needs none.
constexpr png_alloc_size_t kMaxChunkBytes = 256 * 1024;
constexpr png_uint_32 kMaxAncillaryChunks = 64;

struct PngRun {
  std::string_view bytes;
  const DecodeBudget* budget = nullptr;
  std::size_t held = 0;
  bool overBudget = false;
  char message[160] = {};
};

// Each block carries its size in front, so the budget knows what a free gives back.
constexpr std::size_t kSizeHeader = alignof(std::max_align_t);

png_voidp countedMalloc(png_structp png, png_alloc_size_t size) {
  auto* run = static_cast<PngRun*>(png_get_mem_ptr(png));
  if (size > run->budget->maxBytes || run->held + size > run->budget->maxBytes) {
    run->overBudget = true;
    return nullptr;
  }
  auto* block = static_cast<unsigned char*>(std::malloc(size + kSizeHeader));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof(size));
  run->held += size;
  return block + kSizeHeader;
}

void countedFree(png_structp png, png_voidp p) {
  if (!p) return;
  auto* run = static_cast<PngRun*>(png_get_mem_ptr(png));
  unsigned char* block = static_cast<unsigned char*>(p) - kSizeHeader;
  png_alloc_size_t size = 0;
  std::memcpy(&size, block, sizeof(size));
  run->held -= size;
  std::free(block);
}

void fail(png_structp png, png_const_charp message) {
  auto* run = static_cast<PngRun*>(png_get_error_ptr(png));
  std::snprintf(run->message, sizeof(run->message), "%s", message ? message : "bad PNG");
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

struct Rows {
  PngRun* run;
  const PictureLimits* limits;
  Picture* out;
  png_bytepp rows;
  bool ended = false;
};

Rows& rowsOf(png_structp png) {
  return *static_cast<Rows*>(png_get_progressive_ptr(png));
}

void onInfo(png_structp png, png_infop info) {
  Rows& r = rowsOf(png);
  if (static_cast<int>(png_get_image_width(png, info)) != r.out->width ||
      static_cast<int>(png_get_image_height(png, info)) != r.out->height)
    png_error(png, "header changed");
  // Everything to 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(r.out->width) * 4)
    png_error(png, "unexpected row layout");
}

void onRow(png_structp png, png_bytep row, png_uint_32 y, int) {
  Rows& r = rowsOf(png);
  if (row && y < static_cast<png_uint_32>(r.out->height))
    png_progressive_combine_row(png, r.rows[y], row);
  if (r.run->budget->over()) png_error(png, "took too long");
}

void onEnd(png_structp png, png_infop) {
  rowsOf(png).ended = true;
}

uint32_t bigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The size from IHDR, which PNG requires first, before libpng sees a byte.
bool checkHeader(std::string_view bytes, const PictureLimits& limits, std::string& why) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 8 + 8 + 13 + 4 || bigEndian(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4)) {
    why = "PNG without its header";
    return false;
  }
  return pictureSizeAllowed(bigEndian(b + 16), bigEndian(b + 20), limits, why);
}

// Apart from decodePng so that nothing with a destructor lives between setjmp and longjmp. The
// progressive reader is fed in pieces: it stops inflating once the last row is in (the
// sequential one would inflate whatever data follows), and the deadline is checked between.
bool readPixels(png_structp png, png_infop info, Rows& r) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, static_cast<png_uint_32>(r.limits->maxSide),
                      static_cast<png_uint_32>(r.limits->maxSide));
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, kMaxAncillaryChunks);
  png_set_progressive_read_fn(png, &r, onInfo, onRow, onEnd);
  constexpr std::size_t kPiece = 64 * 1024;
  const std::string_view bytes = r.run->bytes;
  for (std::size_t at = 0; at < bytes.size() && !r.ended; at += kPiece) {
    const std::size_t n = std::min(kPiece, bytes.size() - at);
    png_process_data(png, info, reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data() + at)),
                     n);
    if (r.run->budget->over()) png_error(png, "took too long");
  }
  if (!r.ended) png_error(png, "cut short");
  return true;
}

}  // namespace

bool decodePng(std::string_view bytes, const PictureLimits& limits, const DecodeBudget& budget,
               Picture& out, std::string& why) {
  if (!checkHeader(bytes, limits, why)) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  out.width = static_cast<int>(bigEndian(b + 16));
  out.height = static_cast<int>(bigEndian(b + 20));
  out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4,
                  0);
  std::vector<png_bytep> rows(static_cast<std::size_t>(out.height));
  for (std::size_t y = 0; y < rows.size(); ++y)
    rows[y] = out.rgba.data() + y * static_cast<std::size_t>(out.width) * 4;
  PngRun run;
  run.bytes = bytes;
  run.budget = &budget;
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &run, fail, ignoreWarning, &run,
                                             countedMalloc, countedFree);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  Rows r{&run, &limits, &out, rows.data()};
  const bool ok = info && readPixels(png, info, r);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    why = run.overBudget ? "the PNG decoder would need more than " +
                               std::to_string(budget.maxBytes >> 10) + " KiB"
          : run.message[0] ? std::string("bad PNG: ") + run.message
                           : std::string("cannot decode the PNG");
    out = {};
  }
  return ok;
}

}  // namespace engine
