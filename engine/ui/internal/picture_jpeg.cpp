// JPEG through libjpeg-turbo. What it would hold for the whole picture (the coefficients of a
// progressive file) is worked out from the frame header and refused above the budget before
// decoding; the memory manager is capped as well, and a file of endless scans is stopped.
// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <csetjmp>
#include <cstring>

#include "engine/ui/internal/picture_codecs.h"

namespace engine {
namespace {

// Real progressive pictures have about ten scans; thousands only cost time.
constexpr int kMaxScans = 100;

struct JpegRun {
  jpeg_error_mgr err;  // first: libjpeg hands its callbacks a pointer to it
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  const DecodeBudget* budget = nullptr;
  char message[JMSG_LENGTH_MAX] = {};
};

JpegRun& runOf(j_common_ptr c) {
  return *reinterpret_cast<JpegRun*>(c->err);
}

[[noreturn]] void stop(JpegRun& run, const char* message) {
  std::snprintf(run.message, sizeof(run.message), "%s", message);
  std::longjmp(run.jump, 1);
}

[[noreturn]] void fail(j_common_ptr c) {
  JpegRun& run = runOf(c);
  (*c->err->format_message)(c, run.message);
  std::longjmp(run.jump, 1);
}

void quiet(j_common_ptr, int) {}

void onProgress(j_common_ptr c) {
  JpegRun& run = runOf(c);
  if (run.budget->over()) stop(run, "took too long");
  if (reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > kMaxScans)
    stop(run, "too many scans");
}

// The whole-picture coefficient buffers, the largest thing libjpeg may keep.
std::size_t coefficientBytes(const jpeg_decompress_struct& d) {
  std::size_t total = 0;
  for (int i = 0; i < d.num_components; ++i) {
    const jpeg_component_info& c = d.comp_info[i];
    const std::size_t blocksWide =
        (static_cast<std::size_t>(d.image_width) * static_cast<std::size_t>(c.h_samp_factor) +
         8 * static_cast<std::size_t>(d.max_h_samp_factor) - 1) /
        (8 * static_cast<std::size_t>(d.max_h_samp_factor));
    const std::size_t blocksHigh =
        (static_cast<std::size_t>(d.image_height) * static_cast<std::size_t>(c.v_samp_factor) +
         8 * static_cast<std::size_t>(d.max_v_samp_factor) - 1) /
        (8 * static_cast<std::size_t>(d.max_v_samp_factor));
    // Rounded up to whole MCU rows and columns.
    total += (blocksWide + 4) * (blocksHigh + 4) * sizeof(JBLOCK);
  }
  return total;
}

// Apart from decodeJpeg so that nothing with a destructor lives between setjmp and longjmp.
bool readPixels(jpeg_decompress_struct& d, JpegRun& run, std::string_view bytes,
                const PictureLimits& limits, Picture& out, std::string& why) {
  if (setjmp(run.jump)) return false;
  jpeg_create_decompress(&d);
  d.mem->max_memory_to_use = static_cast<long>(run.budget->maxBytes);
  d.progress = &run.progress;
  jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d, TRUE);
  if (!pictureSizeAllowed(d.image_width, d.image_height, limits, why)) return false;
  if (coefficientBytes(d) > run.budget->maxBytes) {
    why = "the JPEG decoder would need more than " + std::to_string(run.budget->maxBytes >> 10) +
          " KiB";
    return false;
  }
  d.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&d);
  if (d.output_width != d.image_width || d.output_height != d.image_height ||
      d.output_components != 4)
    stop(run, "unexpected output layout");
  out.width = static_cast<int>(d.output_width);
  out.height = static_cast<int>(d.output_height);
  out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4,
                  0);
  while (d.output_scanline < d.output_height) {
    JSAMPROW row = out.rgba.data() + static_cast<std::size_t>(d.output_scanline) * out.width * 4;
    if (jpeg_read_scanlines(&d, &row, 1) != 1) stop(run, "cut short");
    if (run.budget->over()) stop(run, "took too long");
  }
  // No jpeg_finish_decompress: what follows the last row is not needed.
  return true;
}

}  // namespace

bool decodeJpeg(std::string_view bytes, const PictureLimits& limits, const DecodeBudget& budget,
                Picture& out, std::string& why) {
  if (bytes.size() > static_cast<std::size_t>(~0ul)) {
    why = "picture data too long";
    return false;
  }
  jpeg_decompress_struct d{};
  JpegRun run;
  run.budget = &budget;
  d.err = jpeg_std_error(&run.err);
  run.err.error_exit = fail;
  run.err.emit_message = quiet;
  run.progress.progress_monitor = onProgress;
  const bool ok = readPixels(d, run, bytes, limits, out, why);
  jpeg_destroy_decompress(&d);
  if (!ok) {
    if (run.message[0]) why = std::string("bad JPEG: ") + run.message;
    if (why.empty()) why = "cannot decode the JPEG";
    out = {};
  }
  return ok;
}

}  // namespace engine
