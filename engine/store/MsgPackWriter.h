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

// MessagePack written through a bare pointer into room made beforehand:
// a record's encoder keeps it in a register, where a writer's own cursor
// would be reloaded after every byte stored (a char may alias anything).
struct RawCursor {
  char* p;

  [[gnu::always_inline]] void Byte(unsigned v) { *p++ = static_cast<char>(v); }
  // A marker byte and the N low bytes of `v`, big-endian.
  template <int N>
  [[gnu::always_inline]] void Tagged(unsigned tag, std::uint64_t v) {
    *p++ = static_cast<char>(tag);
    for (int i = N - 1; i >= 0; --i) *p++ = static_cast<char>((v >> (8 * i)) & 0xff);
  }
  [[gnu::always_inline]] void Bool(bool v) { Byte(v ? 0xc3 : 0xc2); }
  [[gnu::always_inline]] void Int(std::int64_t v) {
    if (v >= 0) {
      const auto u = static_cast<std::uint64_t>(v);
      if (u < 128)
        Byte(static_cast<unsigned>(u));
      else if (u <= 0xff)
        Tagged<1>(0xcc, u);
      else if (u <= 0xffff)
        Tagged<2>(0xcd, u);
      else if (u <= 0xffffffffu)
        Tagged<4>(0xce, u);
      else
        Tagged<8>(0xcf, u);
      return;
    }
    if (v >= -32)
      Byte(static_cast<std::uint8_t>(static_cast<std::int8_t>(v)));
    else if (v >= INT8_MIN)
      Tagged<1>(0xd0, static_cast<std::uint8_t>(v));
    else if (v >= INT16_MIN)
      Tagged<2>(0xd1, static_cast<std::uint16_t>(v));
    else if (v >= INT32_MIN)
      Tagged<4>(0xd2, static_cast<std::uint32_t>(v));
    else
      Tagged<8>(0xd3, static_cast<std::uint64_t>(v));
  }
  [[gnu::always_inline]] void UInt(std::uint64_t v) {
    if (v <= static_cast<std::uint64_t>(INT64_MAX))
      Int(static_cast<std::int64_t>(v));
    else
      Tagged<8>(0xcf, v);
  }
  // Float fields arrive widened to double; they stay 4 bytes when that is
  // exact.
  [[gnu::always_inline]] void Double(double d) {
    const auto f = static_cast<float>(d);
    if (static_cast<double>(f) == d) {
      std::uint32_t bits;
      std::memcpy(&bits, &f, 4);
      Tagged<4>(0xca, bits);
    } else {
      std::uint64_t bits;
      std::memcpy(&bits, &d, 8);
      Tagged<8>(0xcb, bits);
    }
  }
  [[gnu::always_inline]] void Header(size_t n, unsigned fix, size_t fixMax, unsigned c16, unsigned c32) {
    if (n <= fixMax)
      Byte(static_cast<unsigned>(fix | n));
    else if (n <= 0xffff)
      Tagged<2>(c16, n);
    else
      Tagged<4>(c32, n);
  }
  [[gnu::always_inline]] void String(std::string_view text) {
    const size_t n = text.size();
    if (n <= 31)
      Byte(static_cast<unsigned>(0xa0 | n));
    else if (n <= 0xff)
      Tagged<1>(0xd9, n);
    else if (n <= 0xffff)
      Tagged<2>(0xda, n);
    else
      Tagged<4>(0xdb, n);
    Raw(text);
  }
  // Most written strings are short ids and names: copied in a few fixed
  // moves rather than through a call to memcpy.
  [[gnu::always_inline]] void Raw(std::string_view bytes) {
    const size_t n = bytes.size();
    const char* s = bytes.data();
    if (n > 16) {
      std::memcpy(p, s, n);
    } else if (n >= 8) {
      std::memcpy(p, s, 8);
      std::memcpy(p + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(p, s, 4);
      std::memcpy(p + n - 4, s + n - 4, 4);
    } else {
      for (size_t i = 0; i < n; ++i) p[i] = s[i];
    }
    p += n;
  }
  // `n` bytes out of a buffer whose first `Size` bytes may all be read: one
  // fixed copy.
  template <size_t Size>
  [[gnu::always_inline]] void Fixed(const char* bytes, size_t n) {
    std::memcpy(p, bytes, Size);
    p += n;
  }

  // The most bytes a string of `n` bytes takes.
  static constexpr size_t StringBound(size_t n) { return 5 + n; }
  // The most bytes any number, bool or list header takes.
  static constexpr size_t kScalarBound = 9;
};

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
  void Bool(bool v) override { With(1).Bool(v); }
  void Int(std::int64_t v) override { With(RawCursor::kScalarBound).Int(v); }
  void UInt(std::uint64_t v) override { With(RawCursor::kScalarBound).UInt(v); }
  void Double(double d) override { With(RawCursor::kScalarBound).Double(d); }
  void String(std::string_view text) override { With(RawCursor::StringBound(text.size())).String(text); }
  void BeginArray(size_t count) override { With(5).Header(count, 0x90, 15, 0xdc, 0xdd); }
  void BeginObject(size_t count) override { With(5).Header(count, 0x80, 15, 0xde, 0xdf); }
  void Key(std::string_view name) override { String(name); }
  void Raw(std::string_view bytes) { With(bytes.size()).Raw(bytes); }
  // `n` bytes encoded beforehand (a field's name) followed by at least
  // kPadding more that may be read: one fixed copy.
  static constexpr size_t kPadding = 32;
  void RawPadded(const char* bytes, size_t n) {
    if (n > kPadding) return Raw({bytes, n});
    Room(kPadding);
    std::memcpy(p_, bytes, kPadding);
    p_ += n;
  }

  // Room for `n` bytes, to write through a RawCursor and hand back with
  // Advance before the writer's next write.
  char* Claim(size_t n) {
    Room(n);
    return p_;
  }
  void Advance(char* p) { p_ = p; }
  void Finish();

 private:
  // One write of at most `n` bytes through a cursor that gives the
  // writer its end back when the write's statement ends.
  struct Scoped : RawCursor {
    MsgPackWriter& w;
    Scoped(MsgPackWriter& writer, char* at) : RawCursor{at}, w(writer) {}
    ~Scoped() { w.p_ = p; }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
  };
  Scoped With(size_t n) { return Scoped(*this, Claim(n)); }
  void Room(size_t n) {
    if (static_cast<size_t>(end_ - p_) < n) Grow(n);
  }
  void Grow(size_t n);

  std::string& out_;
  char* p_ = nullptr;
  char* end_ = nullptr;
  bool finished_ = false;
};

}  // namespace eng::store_detail
