/*
 * Turns the video's picture into an RGB PNG in memory and hands the finished bytes to the file
 * writer, so an encoding failure comes before the target is touched. Pixels go through the palette
 * into one RGB buffer, row pointers into it go to libpng, and libpng's callbacks collect the
 * output or an error message in a PngOutput. A libpng failure leaves as std::runtime_error with
 * the file's name added.
 */
#include "machine/display/display.h"

#include <png.h>

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "machine/atomic_file.h"
#include "machine/machine.h"

namespace wv {
namespace {

// Where libpng's callbacks write: the encoded bytes, and the message of a failure.
struct PngOutput {
  std::string bytes;
  std::string error;
};

// libpng forbids its error handler to return, so this keeps the message and jumps back to the
// setjmp in writeRgbRows.
void recordErrorAndJump(png_structp png, png_const_charp message) {
  static_cast<PngOutput*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void appendToOutput(png_structp png, png_bytep data, png_size_t length) {
  static_cast<PngOutput*>(png_get_io_ptr(png))
      ->bytes.append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp /*png*/) {}

// libpng leaves by longjmp on failure, so nothing here may need a destructor.
bool writeRgbRows(png_structp png, png_infop info, PngOutput& output, int width, int height,
                  png_bytepp rows) {
  // setjmp returns a second time, non-zero, after a libpng error, so it has to run before the
  // calls below that can fail.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &output, appendToOutput, noFlush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

// The video's picture as RGB rows, every index through the palette.
std::vector<png_byte> rgbPicture(const Video& video) {
  std::vector<png_byte> rgb;
  rgb.reserve(video.pixels().size() * 3);
  for (const std::uint8_t index : video.pixels()) {
    const Rgb color = video.rgb(index);
    rgb.insert(rgb.end(), {color.r, color.g, color.b});
  }
  return rgb;
}

std::string encodePng(const Video& video) {
  std::vector<png_byte> rgb = rgbPicture(video);
  std::vector<png_bytep> rows(std::size_t(video.height()));
  // The rows point into rgb, which therefore has to stay unchanged until writing ends; at width
  // 320, row 2 starts at byte 1920.
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = &rgb[y * std::size_t(video.width()) * 3];
  PngOutput output;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, recordErrorAndJump, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written =
      info && writeRgbRows(png, info, output, video.width(), video.height(), rows.data());
  png_destroy_write_struct(&png, &info);
  if (!written) throw std::runtime_error(output.error.empty() ? "out of memory" : output.error);
  return std::move(output.bytes);
}

}  // namespace

void Display::screenshot(Machine& machine, const std::filesystem::path& file) {
  // std::system_error derives from std::runtime_error, so its handler has to come first for the
  // bare system message to be used.
  try {
    replaceFileAtomically(file, encodePng(machine.video()));
  } catch (const std::system_error& error) {
    throw std::runtime_error(
        fmt::format("cannot write the screenshot {}: {}", file.string(), error.code().message()));
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(
        fmt::format("cannot write the screenshot {}: {}", file.string(), error.what()));
  }
}

}  // namespace wv
