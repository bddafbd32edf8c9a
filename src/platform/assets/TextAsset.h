#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"

namespace dots::platform {

// The bytes of a file, read as they are: data, JSON or UTF-8 text.
class TextAsset final : public Asset {
 public:
  static std::shared_ptr<TextAsset> Create(std::string name, std::vector<std::uint8_t> bytes, std::string path = {});

  std::span<const std::uint8_t> Bytes() const { return _bytes; }
  // The same bytes as UTF-8 text (not checked; a byte order mark is kept).
  std::string_view Text() const { return {reinterpret_cast<const char*>(_bytes.data()), _bytes.size()}; }

 protected:
  void ReleaseData() override;

 private:
  TextAsset(std::string name, std::string path, std::vector<std::uint8_t> bytes);

  std::vector<std::uint8_t> _bytes;
};

}  // namespace dots::platform
