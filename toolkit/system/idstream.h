#pragma once
// Id-streams: objects kept in a file as records. A record opens with the type code and the
// version under which the object's type was registered with the stream, followed by what the
// type's store routine writes; an end marker follows the last record. The stream knows nothing
// of the types: each registers a store routine and a load routine. Numbers are 16-bit words,
// low byte first, and every transfer goes through a buffer.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <typeindex>
#include <vector>

namespace tk {

// The end marker's code and version; neither can be registered.
inline constexpr std::uint16_t kEndMarkerCode = 0;
inline constexpr std::uint16_t kEndMarkerVersion = 0xFFFF;

// Status values; 0 is no error.
inline constexpr std::uint16_t kStreamNoMemory = 8;
// Plus the DOS number of the failure (see dos_error_number) while opening, reading, writing or
// closing.
inline constexpr std::uint16_t kStreamSystemError = 10000;
inline constexpr std::uint16_t kStreamReadPastEnd = 10100;
// The system wrote less than asked: the disk, a quota or a file size limit is full.
inline constexpr std::uint16_t kStreamDiskFull = 10101;
// A record's code and version match no registered type.
inline constexpr std::uint16_t kStreamUnknownRecord = 11101;
// A load routine made no object although the stream reported no error.
inline constexpr std::uint16_t kStreamNoObject = 11102;
inline constexpr std::uint16_t kStreamUnregisteredType = 18010;
// The end marker's code or version, or a code registered before.
inline constexpr std::uint16_t kStreamBadRegistration = 18011;

class IDSTREAM {
 public:
  template <class T>
  using StoreRoutine = void (*)(const T&, IDSTREAM&);
  // Makes a new object from the stream; none when reading it failed.
  template <class T>
  using LoadRoutine = std::optional<T> (*)(IDSTREAM&);

  virtual ~IDSTREAM() = default;
  IDSTREAM(const IDSTREAM&) = delete;
  IDSTREAM& operator=(const IDSTREAM&) = delete;

  template <class T>
  void REGISTERTYPE(std::uint16_t code, std::uint16_t version, StoreRoutine<T> store, LoadRoutine<T> load) {
    add_registration(
        Registration{code, version, std::type_index(typeid(T)),
                     [store](const void* object, IDSTREAM& s) { store(*static_cast<const T*>(object), s); },
                     [load](IDSTREAM& s) -> std::any {
                       std::optional<T> object = load(s);
                       return object ? std::any(std::move(*object)) : std::any();
                     }});
  }

  // One record: the code and version of the object's type, then the object. An object of a
  // type never registered writes nothing.
  template <class T>
  void put_object(const T& object) {
    const Registration* r = find(std::type_index(typeid(T)));
    if (r == nullptr) {
      set_status(kStreamUnregisteredType);
      return;
    }
    write_word(r->code);
    write_word(r->version);
    if (status_ == 0) r->store(&object, *this);
  }
  void put_end_marker();

  enum class Record { object, end, failed };
  // Reads the next record: an object, made by its type's load routine, or the end marker.
  Record get_record(std::any& object);

  void WRITE(const void* data, std::size_t count);
  // Fills `data`; after an error it holds zeros.
  void READ(void* data, std::size_t count);
  // A length byte, then the characters (at most 255).
  void WRITESTRING(std::string_view s);
  std::string READSTRING();
  void write_word(std::uint16_t w);
  std::uint16_t read_word();

  std::uint16_t PEEKSTATUS() const { return status_; }
  // The status, which then starts again at 0.
  std::uint16_t GETSTATUS();
  // Keeps the first error until GETSTATUS; nothing is read or written meanwhile.
  void set_status(std::uint16_t code);

 protected:
  IDSTREAM() = default;
  virtual void write_bytes(const std::uint8_t* data, std::size_t count) = 0;
  virtual void read_bytes(std::uint8_t* data, std::size_t count) = 0;

 private:
  struct Registration {
    std::uint16_t code, version;
    std::type_index type;
    std::function<void(const void*, IDSTREAM&)> store;
    std::function<std::any(IDSTREAM&)> load;
  };
  void add_registration(Registration r);
  const Registration* find(std::type_index type) const;
  const Registration* find(std::uint16_t code, std::uint16_t version) const;

  std::vector<Registration> registrations_;
  std::uint16_t status_ = 0;
};

// Each object as a record, then the end marker. The first error stops the writing, and no end
// marker follows it.
template <class Range>
void store_list(IDSTREAM& s, const Range& objects) {
  for (const auto& object : objects) {
    if (s.PEEKSTATUS() != 0) return;
    s.put_object(object);
  }
  s.put_end_marker();
}

// The objects up to the end marker, or none at all when any record cannot be read: a list is
// read whole or not at all. Running out of memory for the objects is status kStreamNoMemory,
// and what was read is given back.
template <class T>
std::optional<std::vector<T>> load_list(IDSTREAM& s) {
  try {
    std::vector<T> objects;
    for (;;) {
      std::any object;
      switch (s.get_record(object)) {
        case IDSTREAM::Record::end: return objects;
        case IDSTREAM::Record::failed: return std::nullopt;
        case IDSTREAM::Record::object: break;
      }
      T* t = std::any_cast<T>(&object);
      if (t == nullptr) {
        s.set_status(kStreamUnknownRecord);
        return std::nullopt;
      }
      objects.push_back(std::move(*t));
    }
  } catch (const std::bad_alloc&) {
    s.set_status(kStreamNoMemory);
    return std::nullopt;
  }
}

enum class STREAMMODE {
  SOPEN,    // an existing regular file, opened for reading and writing without waiting on it
  SCREATE,  // a new file, or an existing one emptied
};
using enum STREAMMODE;

// An id-stream on a file, through a buffer of a given size: the system is called when the
// buffer is full or empty, and on FLUSH.
class BUFIDSTREAM final : public IDSTREAM {
 public:
  BUFIDSTREAM(const std::string& file_name, STREAMMODE mode, std::size_t buffer_size);
  // Writes into a file the caller has opened and closes again.
  BUFIDSTREAM(int fd, std::size_t buffer_size);
  // Writes out the buffer and closes a file it opened.
  ~BUFIDSTREAM() override;

  // Writes what the buffer holds to the file.
  void FLUSH();

 private:
  void allocate(std::size_t buffer_size);
  void write_bytes(const std::uint8_t* data, std::size_t count) override;
  void read_bytes(std::uint8_t* data, std::size_t count) override;
  // Keeps the status of a failure of the file: the disk full, or its DOS number.
  void fail(const std::error_code& failure);

  int fd_ = -1;
  bool owns_fd_ = false;
  std::vector<std::uint8_t> buffer_;
  std::size_t pending_ = 0;            // bytes written to the buffer, not yet to the file
  std::size_t next_ = 0, filled_ = 0;  // read-ahead in the buffer
};

}  // namespace tk
