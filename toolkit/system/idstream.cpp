/*
 * Stores and loads objects as records in a byte stream, and gives that stream a buffered file
 * beneath it. A record is read by its code and version: the pair is looked up among the
 * registrations, and the loader found there takes the rest from the same stream, so a type must be
 * registered before its record is met. The first failure stays in the status and stops further
 * reading and writing until GETSTATUS clears it. The file stream has one buffer for both
 * directions, holding either bytes to be written or bytes read ahead, and empties one use before
 * starting the other.
 */
#include "toolkit/system/idstream.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "toolkit/system/dos_services.h"
#include "toolkit/system/file_descriptor.h"
#include "toolkit/system/regular_file.h"
#include "toolkit/system/string_helpers.h"

namespace tk {

void IDSTREAM::add_registration(Registration r) {
  const bool clash = std::any_of(registrations_.begin(), registrations_.end(),
                                 [&](const Registration& earlier) { return earlier.code == r.code; });
  // A code is accepted once, whatever its version, and neither half of the end marker may be used,
  // so no record can be taken for the end.
  if (r.code == kEndMarkerCode || r.version == kEndMarkerVersion || clash) {
    set_status(kStreamBadRegistration);
    return;
  }
  registrations_.push_back(std::move(r));
}

const IDSTREAM::Registration* IDSTREAM::find(std::type_index type) const {
  for (const Registration& r : registrations_)
    if (r.type == type) return &r;
  return nullptr;
}

const IDSTREAM::Registration* IDSTREAM::find(std::uint16_t code, std::uint16_t version) const {
  for (const Registration& r : registrations_)
    if (r.code == code && r.version == version) return &r;
  return nullptr;
}

void IDSTREAM::put_end_marker() {
  write_word(kEndMarkerCode);
  write_word(kEndMarkerVersion);
}

IDSTREAM::Record IDSTREAM::get_record(std::any& object) {
  const std::uint16_t code = read_word();
  const std::uint16_t version = read_word();
  // One check serves both words, since a failed read gives 0 and leaves the status set.
  if (status_ != 0) return Record::failed;
  if (code == kEndMarkerCode && version == kEndMarkerVersion) return Record::end;
  const Registration* r = find(code, version);
  if (r == nullptr) {
    set_status(kStreamUnknownRecord);
    return Record::failed;
  }
  object = r->load(*this);
  // A loader that returned nothing without reporting why still counts as a failure; a status it
  // did set is kept.
  if (!object.has_value() && status_ == 0) set_status(kStreamNoObject);
  return status_ == 0 ? Record::object : Record::failed;
}

void IDSTREAM::WRITE(const void* data, std::size_t count) {
  if (status_ == 0 && count > 0) write_bytes(static_cast<const std::uint8_t*>(data), count);
}

void IDSTREAM::READ(void* data, std::size_t count) {
  if (status_ == 0 && count > 0) read_bytes(static_cast<std::uint8_t*>(data), count);
  // After a failure the whole target is zeroed, also the part already read, so callers such as
  // read_word never use uninitialised bytes.
  if (status_ != 0) std::memset(data, 0, count);
}

void IDSTREAM::WRITESTRING(std::string_view s) {
  // Text beyond kMaxString is dropped without a status.
  s = s.substr(0, kMaxString);
  const auto length = static_cast<std::uint8_t>(s.size());
  WRITE(&length, 1);
  WRITE(s.data(), s.size());
}

std::string IDSTREAM::READSTRING() {
  std::uint8_t length = 0;
  READ(&length, 1);
  std::string s(length, '\0');
  READ(s.data(), s.size());
  // A string cut short by a failure comes back empty, not partly filled.
  return status_ == 0 ? s : std::string();
}

void IDSTREAM::write_word(std::uint16_t w) {
  // Low byte first whatever the machine's own order: 0x1234 is stored as 34 12.
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8)};
  WRITE(bytes, 2);
}

std::uint16_t IDSTREAM::read_word() {
  std::uint8_t bytes[2];
  READ(bytes, 2);
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint16_t IDSTREAM::GETSTATUS() {
  const std::uint16_t s = status_;
  status_ = 0;
  return s;
}

void IDSTREAM::set_status(std::uint16_t code) {
  // Later failures are often only consequences, so the first one is kept.
  if (status_ == 0) status_ = code;
}

BUFIDSTREAM::BUFIDSTREAM(const std::string& file_name, STREAMMODE mode, std::size_t buffer_size) {
  allocate(buffer_size);
  // Without a buffer the file is not touched, so a failed allocation truncates nothing.
  if (PEEKSTATUS() != 0) return;
  if (mode == SOPEN) {
    std::error_code ec;
    fd_ = open_regular_file(file_name, O_RDWR, ec);
    if (fd_ < 0) fail(ec);
  } else {
    fd_ = ::open(file_name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) fail(last_system_error());
  }
  owns_fd_ = fd_ >= 0;
}

// A descriptor handed in stays the caller's to close, as owns_fd_ is not set here.
BUFIDSTREAM::BUFIDSTREAM(int fd, std::size_t buffer_size) : fd_(fd) { allocate(buffer_size); }

BUFIDSTREAM::~BUFIDSTREAM() {
  // A failure here can no longer be asked for; a caller that must know calls FLUSH and GETSTATUS
  // before the stream goes.
  FLUSH();
  if (owns_fd_) ::close(fd_);
}

void BUFIDSTREAM::allocate(std::size_t buffer_size) {
  try {
    // At least one byte, because with an empty buffer write_bytes would copy nothing and loop
    // forever.
    buffer_.resize(std::max<std::size_t>(buffer_size, 1));
  } catch (const std::bad_alloc&) {
    set_status(kStreamNoMemory);
  }
}

void BUFIDSTREAM::fail(const std::error_code& failure) {
  if (out_of_room(failure) || failure == std::errc::file_too_large)
    set_status(kStreamDiskFull);
  else
    set_status(static_cast<std::uint16_t>(kStreamSystemError + dos_error_number(failure)));
}

void BUFIDSTREAM::FLUSH() {
  std::size_t done = 0;
  while (done < pending_ && PEEKSTATUS() == 0) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, pending_ - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n == 0)
      set_status(kStreamDiskFull);
    else if (errno != EINTR)
      fail(last_system_error());
  }
  // Also after a failure: bytes that could not be written are dropped, and the buffer has room
  // again.
  pending_ = 0;
}

void BUFIDSTREAM::write_bytes(const std::uint8_t* data, std::size_t count) {
  if (next_ < filled_) {
    // Writing goes on where reading stands, not where the read-ahead ends.
    if (::lseek(fd_, -static_cast<off_t>(filled_ - next_), SEEK_CUR) < 0) fail(last_system_error());
    next_ = filled_ = 0;
  }
  while (count > 0 && PEEKSTATUS() == 0) {
    // A full buffer is flushed at once, so there is room for at least one byte here.
    const std::size_t n = std::min(count, buffer_.size() - pending_);
    std::memcpy(buffer_.data() + pending_, data, n);
    pending_ += n;
    data += n;
    count -= n;
    if (pending_ == buffer_.size()) FLUSH();
  }
}

void BUFIDSTREAM::read_bytes(std::uint8_t* data, std::size_t count) {
  // Pending bytes must leave the buffer before a read fills it anew.
  if (pending_ > 0) FLUSH();
  while (count > 0 && PEEKSTATUS() == 0) {
    if (next_ == filled_) {
      std::error_code ec;
      const std::size_t n = read_some(fd_, buffer_.data(), buffer_.size(), ec);
      if (ec) {
        fail(ec);
      } else if (n == 0) {
        set_status(kStreamReadPastEnd);
      } else {
        next_ = 0;
        filled_ = n;
      }
      // Back to the loop's condition, which ends the loop if the refill set a status.
      continue;
    }
    const std::size_t n = std::min(count, filled_ - next_);
    std::memcpy(data, buffer_.data() + next_, n);
    next_ += n;
    data += n;
    count -= n;
  }
}

}  // namespace tk
