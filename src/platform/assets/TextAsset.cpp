/*
 * Moves a file's bytes from the caller into a shared asset and, on release, swaps in an empty
 * vector, because clear() would keep the memory reserved.
 */
#include "platform/assets/TextAsset.h"

#include <utility>

namespace dots::platform {

TextAsset::TextAsset(std::string name, std::string path, std::vector<std::uint8_t> bytes)
    : Asset(std::move(name), std::move(path)), _bytes(std::move(bytes)) {}

std::shared_ptr<TextAsset> TextAsset::Create(std::string name, std::vector<std::uint8_t> bytes, std::string path) {
  return std::shared_ptr<TextAsset>(new TextAsset(std::move(name), std::move(path), std::move(bytes)));
}

void TextAsset::ReleaseData() { std::vector<std::uint8_t>().swap(_bytes); }

}  // namespace dots::platform
