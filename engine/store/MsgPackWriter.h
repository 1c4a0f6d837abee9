#pragma once
// The save store's MessagePack writer. Hand-written rather than
// Json::to_msgpack: a save of a few hundred records writes thousands of
// small values per frame, straight from the fields, so the writes of single
// values are here in the header where a record's encoder can inline them.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/runtime/Fields.h"

namespace eng::store_detail {

// Writes the values it is given as MessagePack into a string, through a
// cursor into room made ahead in the string, which gets its final size
// back on Finish (or when the writer goes).
class MsgPackWriter final : public FieldWriter {
 public:
  // Appends to what `out` holds.
  explicit MsgPackWriter(std::string& out);
  // Replaces what `out` holds, writing over its old bytes: a key saved
  // again and again at about the same size needs no fresh room.
  struct Overwrite {};
  static constexpr size_t kOverwriteSlack = 512;
  MsgPackWriter(std::string& out, Overwrite);
  ~MsgPackWriter() override { Finish(); }
  MsgPackWriter(const MsgPackWriter&) = delete;
  MsgPackWriter& operator=(const MsgPackWriter&) = delete;

  void Null() override;
  void Bool(bool v) override { WriteBool(v); }
  void Int(std::int64_t v) override { WriteInt(v); }
  void UInt(std::uint64_t v) override { WriteUInt(v); }
  void Double(double d) override { WriteDouble(d); }
  void String(std::string_view text) override { WriteString(text); }

  // The same writes, for a record's encoder. With kChecked false they
  // trust that Reserve made room for them: a record's bound is reserved
  // once rather than checked at every value.
  void Reserve(size_t n) { Room(n); }
  template <bool kChecked = true>
  [[gnu::always_inline]] void WriteBool(bool v) {
    Ensure<kChecked>(1);
    *p_++ = static_cast<char>(v ? 0xc3 : 0xc2);
  }
  template <bool kChecked = true>
  [[gnu::always_inline]] void WriteInt(std::int64_t v) {
    if (v >= 0) {
      const auto u = static_cast<std::uint64_t>(v);
      if (u < 128) {
        Ensure<kChecked>(1);
        *p_++ = static_cast<char>(u);
      } else if (u <= 0xff) {
        Tagged<1, kChecked>(0xcc, u);
      } else if (u <= 0xffff) {
        Tagged<2, kChecked>(0xcd, u);
      } else if (u <= 0xffffffffu) {
        Tagged<4, kChecked>(0xce, u);
      } else {
        Tagged<8, kChecked>(0xcf, u);
      }
      return;
    }
    if (v >= -32) {
      Ensure<kChecked>(1);
      *p_++ = static_cast<char>(static_cast<std::int8_t>(v));
    } else if (v >= INT8_MIN) {
      Tagged<1, kChecked>(0xd0, static_cast<std::uint8_t>(v));
    } else if (v >= INT16_MIN) {
      Tagged<2, kChecked>(0xd1, static_cast<std::uint16_t>(v));
    } else if (v >= INT32_MIN) {
      Tagged<4, kChecked>(0xd2, static_cast<std::uint32_t>(v));
    } else {
      Tagged<8, kChecked>(0xd3, static_cast<std::uint64_t>(v));
    }
  }
  template <bool kChecked = true>
  [[gnu::always_inline]] void WriteUInt(std::uint64_t v) {
    if (v <= static_cast<std::uint64_t>(INT64_MAX))
      WriteInt<kChecked>(static_cast<std::int64_t>(v));
    else
      Tagged<8, kChecked>(0xcf, v);
  }
  // Float fields arrive widened to double; they stay 4 bytes when that is
  // exact.
  template <bool kChecked = true>
  [[gnu::always_inline]] void WriteDouble(double d) {
    const auto f = static_cast<float>(d);
    if (static_cast<double>(f) == d) {
      std::uint32_t bits;
      std::memcpy(&bits, &f, 4);
      Tagged<4, kChecked>(0xca, bits);
    } else {
      std::uint64_t bits;
      std::memcpy(&bits, &d, 8);
      Tagged<8, kChecked>(0xcb, bits);
    }
  }
  template <bool kChecked = true>
  [[gnu::always_inline]] void WriteString(std::string_view text) {
    const size_t n = text.size();
    if (n <= 31) {
      Ensure<kChecked>(1);
      *p_++ = static_cast<char>(0xa0 | n);
    } else if (n <= 0xff) {
      Tagged<1, kChecked>(0xd9, n);
    } else if (n <= 0xffff) {
      Tagged<2, kChecked>(0xda, n);
    } else {
      Tagged<4, kChecked>(0xdb, n);
    }
    WriteRaw<kChecked>(text);
  }
  // The most bytes a string of `n` bytes takes.
  static constexpr size_t StringBound(size_t n) { return 5 + n; }
  // The most bytes any number or bool takes.
  static constexpr size_t kScalarBound = 9;
  void BeginArray(size_t count) override { Header(count, 0x90, 15, 0xdc, 0xdd); }
  void BeginObject(size_t count) override { Header(count, 0x80, 15, 0xde, 0xdf); }
  void Key(std::string_view name) override { String(name); }
  // Most written strings are short ids and names: copied in a few fixed
  // moves rather than through a call to memcpy.
  void Raw(std::string_view bytes) { WriteRaw(bytes); }
  template <bool kChecked = true>
  [[gnu::always_inline]] void WriteRaw(std::string_view bytes) {
    const size_t n = bytes.size();
    const char* s = bytes.data();
    Ensure<kChecked>(n);
    if (n > 16) {
      std::memcpy(p_, s, n);
    } else if (n >= 8) {
      std::memcpy(p_, s, 8);
      std::memcpy(p_ + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(p_, s, 4);
      std::memcpy(p_ + n - 4, s + n - 4, 4);
    } else {
      for (size_t i = 0; i < n; ++i) p_[i] = s[i];
    }
    p_ += n;
  }
  // `n` bytes encoded beforehand (a field's name) followed by at least
  // kPadding more that may be read: one fixed copy.
  static constexpr size_t kPadding = 32;
  void RawPadded(const char* bytes, size_t n) {
    if (n > kPadding) return Raw({bytes, n});
    Room(kPadding);
    std::memcpy(p_, bytes, kPadding);
    p_ += n;
  }
  // `n` bytes out of a buffer of `Size` that may all be read: one fixed copy.
  template <bool kChecked = true, size_t Size>
  [[gnu::always_inline]] void RawFixed(const char (&bytes)[Size], size_t n) {
    Ensure<kChecked>(Size);
    std::memcpy(p_, bytes, Size);
    p_ += n;
  }
  void Finish();

 private:
  void Room(size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) Grow(n);
  }
  void Grow(size_t n);
  // A marker byte and the N low bytes of `v`, big-endian.
  template <bool kChecked>
  void Ensure(size_t n) {
    if constexpr (kChecked) Room(n);
  }
  template <int N, bool kChecked = true>
  void Tagged(unsigned tag, std::uint64_t v) {
    Ensure<kChecked>(N + 1);
    *p_++ = static_cast<char>(tag);
    for (int i = N - 1; i >= 0; --i) *p_++ = static_cast<char>((v >> (8 * i)) & 0xff);
  }
  void Header(size_t n, unsigned fix, size_t fixMax, unsigned c16, unsigned c32) {
    if (n <= fixMax) {
      Room(1);
      *p_++ = static_cast<char>(fix | n);
    } else if (n <= 0xffff) {
      Tagged<2>(c16, n);
    } else {
      Tagged<4>(c32, n);
    }
  }

  std::string& out_;
  char* p_ = nullptr;
  char* end_ = nullptr;
  bool finished_ = false;
};

}  // namespace eng::store_detail
