#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dots::testing {

// One file of a hand-made zip; every field a hostile archive could lie about
// can be set.
struct ZipFile {
  std::string name = {};
  std::string data = {};
  bool deflate = false;
  std::optional<std::uint32_t> declaredSize = {};  // the inflated size written; the data's own by default
  std::optional<std::uint32_t> crc = {};           // the checksum written; the data's own by default
  std::optional<std::uint16_t> method = {};        // the method number written; 0 or 8 by default
  bool encrypted = false;                          // only the flag: the data stay as they are
};

// The bytes of a zip holding `files` in order, with matching local and
// central headers, as ordinary tools write them.
inline std::string ZipBytes(const std::vector<ZipFile>& files) {
  std::string out;
  std::string directory;
  auto put16 = [](std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
  };
  for (const ZipFile& file : files) {
    std::string packed = file.data;
    if (file.deflate) {
      z_stream stream{};
      deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
      packed.resize(deflateBound(&stream, static_cast<uLong>(file.data.size())));
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data.data()));
      stream.avail_in = static_cast<uInt>(file.data.size());
      stream.next_out = reinterpret_cast<Bytef*>(packed.data());
      stream.avail_out = static_cast<uInt>(packed.size());
      deflate(&stream, Z_FINISH);
      packed.resize(stream.total_out);
      deflateEnd(&stream);
    }
    const auto crc = file.crc.value_or(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(file.data.data()), static_cast<uInt>(file.data.size()))));
    const auto size = file.declaredSize.value_or(static_cast<std::uint32_t>(file.data.size()));
    const std::uint16_t method = file.method.value_or(file.deflate ? 8 : 0);
    const std::uint16_t flags = file.encrypted ? 1 : 0;
    const auto offset = static_cast<std::uint32_t>(out.size());
    auto common = [&](std::string& s) {
      put16(s, 20);  // version needed
      put16(s, flags);
      put16(s, method);
      put16(s, 0);     // time
      put16(s, 0x21);  // date: 1980-01-01
      put32(s, crc);
      put32(s, static_cast<std::uint32_t>(packed.size()));
      put32(s, size);
      put16(s, static_cast<std::uint32_t>(file.name.size()));
      put16(s, 0);  // extra field
    };
    put32(out, 0x04034b50);
    common(out);
    out += file.name;
    out += packed;
    put32(directory, 0x02014b50);
    put16(directory, 20);  // made by
    common(directory);
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, 0);  // external attributes
    put32(directory, offset);
    directory += file.name;
  }
  const auto directoryOffset = static_cast<std::uint32_t>(out.size());
  out += directory;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<std::uint32_t>(files.size()));
  put16(out, static_cast<std::uint32_t>(files.size()));
  put32(out, static_cast<std::uint32_t>(directory.size()));
  put32(out, directoryOffset);
  put16(out, 0);  // comment
  return out;
}

inline std::vector<std::uint8_t> AsBytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace dots::testing
