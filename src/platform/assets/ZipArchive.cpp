/*
 * Opens a zip archive from a file or from memory through libzip, checks its whole directory
 * against the limits, and then unpacks single entries by name. Both ways of opening end in Check,
 * which fills byName, _names and _entries together, so that one position stands for the same entry
 * in the last two. Read finds that position by name and holds the unpacked data to the size Check
 * accepted. Failures return null or nullopt with the reason in `error`, and an archive that fails
 * a check is never handed out.
 */
#include "platform/assets/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/assets/ResourceStore.h"

namespace dots::platform {

struct ZipArchive::Handle {
  zip_t* zip = nullptr;
  // The transparent std::less<> lets Read search with a string_view without building a string.
  std::map<std::string, std::size_t, std::less<>> byName;  // index into _names
  ~Handle() {
    if (zip != nullptr) zip_discard(zip);  // opened read-only: nothing to write back
  }
};

namespace {

std::string ZipErrorText(zip_error_t* error) {
  // Copied before zip_error_fini, because the text belongs to the error object.
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

// Takes over the error: both paths release it, so the caller must not use or release it
// afterwards.
std::string OpenErrorText(zip_error_t* error) {
  // CHECKCONS finds a name twice before we could.
  if (zip_error_code_zip(error) == ZIP_ER_EXISTS) {
    zip_error_fini(error);
    return "two entries have the same name";
  }
  return "not a readable zip archive (" + ZipErrorText(error) + ")";
}

// zip_open reports only a number, so an error object is built from it to share the wording above.
std::string OpenErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  return OpenErrorText(&error);
}

// libzip takes an empty file for an archive with nothing in it; a bundle that lost all its bytes is damaged.
constexpr const char* EmptyFile = "not a readable zip archive (the file is empty)";

// Names are quoted in messages; a hostile one may be long or hold control characters.
std::string Quoted(std::string_view name) {
  constexpr std::size_t MaxQuoted = 80;
  std::string quoted = "\"";
  // The cast keeps UTF-8 bytes from 0x80 up, which are negative where char is signed and would all
  // become '?'.
  for (char c : name.substr(0, MaxQuoted)) quoted += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  if (name.size() > MaxQuoted) quoted += "...";
  return quoted + "\"";
}

// Stops reading a file of libzip's at the end of scope.
struct OpenFile {
  zip_file_t* file;
  ~OpenFile() {
    if (file != nullptr) zip_fclose(file);
  }
};

}  // namespace

// Defined here because destroying the owned Handle needs its complete type.
ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::filesystem::path& file, std::string& error,
                                             const ArchiveLimits& limits) {
  std::error_code sizeError;
  // A file whose size cannot be read is not taken for empty; it goes on to zip_open, which gives
  // the real reason.
  if (std::filesystem::file_size(file, sizeError) == 0 && !sizeError) {
    error = EmptyFile;
    return nullptr;
  }
  int code = 0;
  // CHECKCONS: the stricter checks of the central directory against the local headers.
  zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (zip == nullptr) {
    error = OpenErrorText(code);
    return nullptr;
  }
  std::unique_ptr<ZipArchive> archive(new ZipArchive());
  archive->_handle = std::make_unique<Handle>();
  // From here the archive owns the zip, so each early return in Check also closes it.
  archive->_handle->zip = zip;
  return Check(std::move(archive), error, limits);
}

std::unique_ptr<ZipArchive> ZipArchive::OpenBytes(std::vector<std::uint8_t> bytes, std::string& error,
                                                  const ArchiveLimits& limits) {
  if (bytes.empty()) {
    error = EmptyFile;
    return nullptr;
  }
  std::unique_ptr<ZipArchive> archive(new ZipArchive());
  // Moved into place before the source is made, since libzip reads from this buffer without
  // copying it. The buffer must stay unchanged for as long as the zip is open; the 0 below tells
  // libzip not to free it.
  archive->_bytes = std::move(bytes);
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(archive->_bytes.data(), archive->_bytes.size(), 0, &zipError);
  if (source == nullptr) {
    error = "not a readable zip archive (" + ZipErrorText(&zipError) + ")";
    return nullptr;
  }
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
  if (zip == nullptr) {
    // libzip takes over the source only when opening succeeds, so after a failure it is still ours
    // to free.
    zip_source_free(source);
    error = OpenErrorText(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  archive->_handle = std::make_unique<Handle>();
  archive->_handle->zip = zip;
  return Check(std::move(archive), error, limits);
}

std::unique_ptr<ZipArchive> ZipArchive::Check(std::unique_ptr<ZipArchive> archive, std::string& error,
                                              const ArchiveLimits& limits) {
  zip_t* zip = archive->_handle->zip;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  // The sign is tested before the cast: -1 would turn into a huge unsigned count.
  if (count < 0 || static_cast<std::uint64_t>(count) > limits.MaxEntries) {
    error = "it holds " + std::to_string(count) + " entries, more than the " + std::to_string(limits.MaxEntries) +
            " an archive may have";
    return nullptr;
  }
  std::uint64_t total = 0;
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // libzip marks in `valid` which fields it filled in; without the name and size bits the checks
    // below would have nothing to rely on.
    if (zip_stat_index(zip, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
      error = "entry " + std::to_string(index) + " cannot be read (" + std::string(zip_strerror(zip)) + ")";
      return nullptr;
    }
    std::string name = stat.name;
    // Folders get no position in _names, so Read does not find them. A name ending in '/' that
    // declares data is not skipped and must pass the checks below.
    if (!name.empty() && name.back() == '/' && stat.size == 0) continue;  // a folder
    // A colon is refused in addition to what IsStorePath rejects; on Windows, C:x refers to
    // another drive.
    if (!ResourceStore::IsStorePath(name) || name.find(':') != std::string::npos) {
      error = "entry " + Quoted(name) + " has a name that could leave its folder (absolute, \"..\" or empty parts)";
      return nullptr;
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
      error = "entry " + Quoted(name) + " is encrypted";
      return nullptr;
    }
    if ((stat.valid & ZIP_STAT_COMP_METHOD) != 0 && zip_compression_method_supported(stat.comp_method, 0) == 0) {
      error = "entry " + Quoted(name) + " is packed with an unknown method (" + std::to_string(stat.comp_method) + ")";
      return nullptr;
    }
    if (stat.size > limits.MaxEntryBytes) {
      error = "entry " + Quoted(name) + " declares " + std::to_string(stat.size) + " bytes, more than the " +
              std::to_string(limits.MaxEntryBytes) + " an entry may have";
      return nullptr;
    }
    total += stat.size;  // each term is capped above, so this cannot wrap
    // Sizes are the unpacked ones. With a limit of 100, entries of 60 and 50 are refused at the
    // second, where the total reaches 110.
    if (total > limits.MaxTotalBytes) {
      error =
          "its entries declare more than the " + std::to_string(limits.MaxTotalBytes) + " bytes an archive may hold";
      return nullptr;
    }
    // The value is the position that the two push_backs below are about to fill, so all three must
    // stay together. The name is copied here and moved only afterwards.
    if (!archive->_handle->byName.emplace(name, archive->_names.size()).second) {
      error = "entry " + Quoted(name) + " has the same name as an earlier one";
      return nullptr;
    }
    archive->_names.push_back(std::move(name));
    // libzip's own index is kept because skipped folders shift the positions: with "a/" and then
    // "a/x", the file has position 0 but index 1.
    archive->_entries.push_back(Entry{index, stat.size});
  }
  return archive;
}

std::optional<std::vector<std::uint8_t>> ZipArchive::Read(std::string_view name, std::string& error) {
  const auto found = _handle->byName.find(name);
  if (found == _handle->byName.end()) {
    error = "no entry " + Quoted(name);
    return std::nullopt;
  }
  const Entry& entry = _entries[found->second];
  OpenFile file{zip_fopen_index(_handle->zip, entry.index, 0)};
  if (file.file == nullptr) {
    error = "entry " + Quoted(name) + " cannot be opened (" + std::string(zip_strerror(_handle->zip)) + ")";
    return std::nullopt;
  }
  // The declared size was checked at opening; the data may not go beyond it.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(entry.size));
  std::size_t filled = 0;
  while (true) {
    std::uint8_t probe = 0;
    // Once the buffer is full, one more byte is asked for into `probe`, which tells a proper end
    // from surplus data and brings libzip to the end of the entry. For 5 declared bytes, reads may
    // return 3, 2 and then 0; a last read of 1 is refused. An empty entry starts with the probe.
    const bool full = filled == bytes.size();
    const zip_int64_t read =
        full ? zip_fread(file.file, &probe, 1) : zip_fread(file.file, bytes.data() + filled, bytes.size() - filled);
    if (read < 0) {
      error = "entry " + Quoted(name) + " is damaged (" +
              std::string(zip_error_strerror(zip_file_get_error(file.file))) + ")";
      return std::nullopt;
    }
    if (read == 0) break;  // the end, where libzip has also checked the checksum
    if (full) {
      error = "entry " + Quoted(name) + " holds more than the " + std::to_string(entry.size) + " bytes it declares";
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(read);
  }
  // The data ended early, so the rest of the buffer is still zeros and must not be returned as
  // content.
  if (filled != bytes.size()) {
    error = "entry " + Quoted(name) + " holds " + std::to_string(filled) + " of the " + std::to_string(entry.size) +
            " bytes it declares";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace dots::platform
