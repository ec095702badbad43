// The file writer on Windows.

#include <algorithm>
#include <string>

#include "io/file_writer_os.hpp"
#include "io/system_reason.hpp"
#include "io/windows_api.hpp"

namespace ostrel::io::detail {
namespace {

// Names tried for a temporary file before giving up.
constexpr int kMaxAttempts = 100;
// The most handed to one WriteFile.
constexpr DWORD kMaxChunk = DWORD{1} << 30;

// Returns 0 or the error that stopped the conversion.
DWORD Wide(const std::string& text, std::wstring& out) {
  out.clear();
  if (text.empty()) return 0;
  const int length = static_cast<int>(text.size());
  const int size =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (size <= 0) return ::GetLastError();
  out.assign(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, out.data(), size);
  return 0;
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Errors of making a new file in a folder after which the file itself may still be
// writable in place.
bool FolderRefusesNewFile(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT ||
         error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

enum class Mode { Replace, Direct, InPlace };

}  // namespace

struct OsFile::Impl {
  // Records the first failure and lets go of everything held.
  bool Fail(DWORD code) {
    if (!failed) {
      failed = true;
      reason = WindowsReason(code != 0 ? code : ERROR_WRITE_FAULT, language);
    }
    Abandon();
    return false;
  }

  void Abandon() {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    if (!temporary.empty()) ::DeleteFileW(temporary.c_str());
    temporary.clear();
  }

  // Finds what final names: a device, a directory, a disk file (a symbolic link
  // being followed to the file it points to) or nothing yet. Returns 0 or the error.
  DWORD Resolve() {
    // The device namespace (\\.\COM1, \\.\pipe\name) is written directly.
    if (final.rfind(L"\\\\.\\", 0) == 0) {
      exists = true;
      mode = Mode::Direct;
      return 0;
    }
    // Opened for no access at all, only to ask what it is; links are followed.
    HANDLE query = ::CreateFileW(final.c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (query == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_NOT_FOUND) return error;
      // A link whose target is missing is not replaced by a file of its own.
      const DWORD attributes = ::GetFileAttributesW(final.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return error;
      }
      exists = false;
      return 0;
    }
    exists = true;
    DWORD error = 0;
    if (::GetFileType(query) != FILE_TYPE_DISK) {
      // NUL, CON, a serial port.
      mode = Mode::Direct;
    } else {
      BY_HANDLE_FILE_INFORMATION info{};
      if (!::GetFileInformationByHandle(query, &info)) {
        error = ::GetLastError();
      } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        error = ERROR_DIRECTORY_NOT_SUPPORTED;
      } else if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        // A file marked read-only is not replaced behind its back.
        error = ERROR_ACCESS_DENIED;
      } else {
        const DWORD own = ::GetFileAttributesW(final.c_str());
        if (own != INVALID_FILE_ATTRIBUTES && (own & FILE_ATTRIBUTE_REPARSE_POINT)) {
          // A symbolic link: the file it points to is the one written, so that the
          // link stays a link.
          error = FinalPathOf(query);
        }
      }
    }
    ::CloseHandle(query);
    return error;
  }

  DWORD FinalPathOf(HANDLE query) {
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD needed = ::GetFinalPathNameByHandleW(query, nullptr, 0, flags);
    if (needed == 0) return ::GetLastError();
    std::wstring path(needed, L'\0');
    const DWORD length = ::GetFinalPathNameByHandleW(query, path.data(), needed, flags);
    if (length == 0) return ::GetLastError();
    if (length >= needed) return ERROR_INSUFFICIENT_BUFFER;
    path.resize(length);
    final = path;
    return 0;
  }

  DWORD CreateTemporary() {
    std::size_t cut = final.size();
    while (cut > 0 && !IsSeparator(final[cut - 1]) && final[cut - 1] != L':') --cut;
    const std::wstring folder = final.substr(0, cut);
    const std::wstring base = final.substr(cut);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
      std::wstring suffix;
      if (const DWORD error = Wide(TemporarySuffix(), suffix)) return error;
      std::size_t keep = std::min(base.size(), kMaxNameLength - suffix.size());
      // A surrogate pair is not split.
      if (keep > 0 && keep < base.size() && base[keep] >= 0xDC00 && base[keep] <= 0xDFFF) --keep;
      const std::wstring name = folder + base.substr(0, keep) + suffix;
      // CREATE_NEW: a new file or nothing; nothing at that name (not even a symbolic
      // link) is ever opened.
      HANDLE created = ::CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
      if (created != INVALID_HANDLE_VALUE) {
        handle = created;
        temporary = name;
        return 0;
      }
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return error;
    }
    return ERROR_FILE_EXISTS;
  }

  DWORD OpenDirect() {
    handle = ::CreateFileW(final.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    return handle == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
  }

  // The file itself, when its folder takes no new file; it is cut to the new length
  // only at the end.
  bool OpenInPlace() {
    HANDLE opened = ::CreateFileW(final.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    handle = opened;
    mode = Mode::InPlace;
    return true;
  }

  // Puts the finished temporary file in the place of final.
  DWORD PutInPlace() {
    const DWORD move = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (!exists) {
      return ::MoveFileExW(temporary.c_str(), final.c_str(), move) ? 0 : ::GetLastError();
    }
    // ReplaceFileW keeps the replaced file's attributes, security and creation time.
    if (::ReplaceFileW(final.c_str(), temporary.c_str(), nullptr,
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
      return 0;
    }
    const DWORD error = ::GetLastError();
    // The old file is already gone (or went meanwhile) and the new one still sits
    // under its temporary name: it is moved the rest of the way.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_FILE_NOT_FOUND) {
      if (::MoveFileExW(temporary.c_str(), final.c_str(), move)) return 0;
      const DWORD moveError = ::GetLastError();
      // The temporary file now holds the only copy: it stays.
      temporary.clear();
      return moveError;
    }
    return error;
  }

  HANDLE handle = INVALID_HANDLE_VALUE;
  Mode mode = Mode::Replace;
  bool exists = false;
  std::wstring final;
  std::wstring temporary;
  bool finished = false;
  bool failed = false;
  Language language;
  std::string reason;
};

OsFile::OsFile(const std::string& path, const Language& language) : m_impl(std::make_unique<Impl>()) {
  Impl& f = *m_impl;
  f.language = language;
  if (path.empty()) {
    f.Fail(ERROR_PATH_NOT_FOUND);
    return;
  }
  if (const DWORD error = Wide(path, f.final)) {
    f.Fail(error);
    return;
  }
  if (const DWORD error = f.Resolve()) {
    f.Fail(error);
    return;
  }
  if (f.mode == Mode::Direct) {
    if (const DWORD error = f.OpenDirect()) f.Fail(error);
    return;
  }
  const DWORD error = f.CreateTemporary();
  if (error == 0) return;
  if (f.exists && FolderRefusesNewFile(error) && f.OpenInPlace()) return;
  f.Fail(error);
}

OsFile::~OsFile() {
  if (!m_impl->finished) m_impl->Abandon();
}

bool OsFile::Write(const char* data, std::size_t size) {
  Impl& f = *m_impl;
  if (f.failed || f.handle == INVALID_HANDLE_VALUE) return false;
  while (size > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, kMaxChunk));
    DWORD done = 0;
    if (!::WriteFile(f.handle, data, chunk, &done, nullptr)) return f.Fail(::GetLastError());
    if (done == 0) return f.Fail(ERROR_WRITE_FAULT);
    data += done;
    size -= done;
  }
  return true;
}

bool OsFile::Finish() {
  Impl& f = *m_impl;
  if (f.failed || f.handle == INVALID_HANDLE_VALUE) return false;
  // Written in place: the old contents beyond the new end go.
  if (f.mode == Mode::InPlace && !::SetEndOfFile(f.handle)) return f.Fail(::GetLastError());
  // The bytes reach the disk before the new file takes the old one's place. A
  // device (the console, NUL) has nothing to flush.
  if (f.mode != Mode::Direct && !::FlushFileBuffers(f.handle)) return f.Fail(::GetLastError());
  HANDLE handle = f.handle;
  f.handle = INVALID_HANDLE_VALUE;
  if (!::CloseHandle(handle)) return f.Fail(::GetLastError());
  if (f.mode == Mode::Replace) {
    if (const DWORD error = f.PutInPlace()) return f.Fail(error);
    f.temporary.clear();
  }
  f.finished = true;
  return true;
}

bool OsFile::Ok() const { return !m_impl->failed; }

bool OsFile::InPlace() const { return m_impl->mode == Mode::InPlace; }

const std::string& OsFile::Reason() const { return m_impl->reason; }

}  // namespace ostrel::io::detail
