#include "engine/store/StoreCodec.h"

#include <cxxabi.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/runtime/Log.h"

namespace eng {
namespace store_detail {

std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so the pointer releases it with free; if demangling
  // fails, the raw type name is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Always throws, and callers rely on that: they go on to convert the value without a return after
// the call.
void FailDecode(const DecodeContext& ctx, const std::string& what) {
  throw SaveStoreError(ctx.key, "Save key '" + ctx.key + "' can't be read: " + what);
}

LoadContext MakeLoadContext(const DecodeContext& ctx, std::vector<std::string>& mended) {
  LoadContext lc;
  lc.file = ctx.file;
  lc.field = ctx.key;
  lc.world = ctx.world;
  lc.mended = &mended;
  return lc;
}

void WarnMended(const DecodeContext& ctx, const std::vector<std::string>& mended) {
  // A tampered list can hold a bad number in every one of thousands of
  // records: the first few are named, the rest counted.
  constexpr size_t kNamed = 20;
  if (mended.size() > kNamed)
    Log::Warning("Save key '" + ctx.key + "': " + std::to_string(mended.size()) +
                 " fields held numbers they can't hold; the first " + std::to_string(kNamed) + " follow");
  for (size_t i = 0; i < mended.size() && i < kNamed; ++i) {
    const std::string& m = mended[i];
    // Each note starts with the field's path, which starts with the key.
    std::string_view field(m);
    if (field.substr(0, ctx.key.size()) == ctx.key) field.remove_prefix(ctx.key.size());
    if (!field.empty() && field.front() == '.') field.remove_prefix(1);
    Log::Warning("Save key '" + ctx.key + "', field " + std::string(field));
  }
}

// Clears every field, so nothing of the key's former value or type survives in a reused buffer.
// assign and clear keep the strings' capacity, which lets repeated saves avoid allocating.
void Reset(StoredValue& out, std::string_view type, StoredValue::Column column) {
  out.type.assign(type);
  out.column = column;
  out.integer = 0;
  out.real = 0;
  out.bytes.clear();
}

void ResetKeepingRoom(StoredValue& out, std::string_view type) {
  out.type.assign(type);
  out.column = StoredValue::Column::Blob;
  out.integer = 0;
  out.real = 0;
}

// ---- MessagePack writer --------------------------------------------------

// Room for what the string held last time (a key is saved again and again
// at about the same size), zeroed once rather than checked per byte.
MsgPackWriter::MsgPackWriter(std::string& out) : out_(out) {
  // Content already in the string is kept and writing starts behind it. An empty string with a
  // capacity of 15 is resized to 64 bytes.
  const size_t used = out_.size();
  out_.resize(std::max(out_.capacity(), used + 64));
  p_ = out_.data() + used;
  end_ = out_.data() + out_.size();
}

// The old bytes are room already, with a little more zeroed past them: a
// record's encoder asks for room for its longest form, so a value that
// ends up the size it was last time must not need the string to grow.
MsgPackWriter::MsgPackWriter(std::string& out, Overwrite) : out_(out) {
  out_.resize(out_.size() + kOverwriteSlack);
  p_ = out_.data();
  end_ = out_.data() + out_.size();
}

// Cuts the string back to the bytes really written. It must come after the last value: end_ keeps
// the old size, and a second call does nothing.
void MsgPackWriter::Finish() {
  if (finished_) return;
  out_.resize(static_cast<size_t>(p_ - out_.data()));
  finished_ = true;
}

// The string's own growth makes the copies few; what is zeroed here stays
// little more than what is asked for.
void MsgPackWriter::Grow(size_t n) {
  const auto used = static_cast<size_t>(p_ - out_.data());
  out_.resize(used + n + kOverwriteSlack);
  p_ = out_.data() + used;
  end_ = out_.data() + out_.size();
}

void MsgPackWriter::Null() {
  Room(1);
  *p_++ = static_cast<char>(0xc0);
}

// ---- MessagePack reader --------------------------------------------------
// The library's DOM builder behind a depth limit: a tampered save could nest
// lists deeply enough to overflow the stack of a recursive reader.

namespace {

class DepthLimitedSax {
 public:
  static constexpr int kMaxDepth = 64;
  // The false turns off the builder's exceptions for parse errors: they come back as a false
  // result, with the text kept in error_.
  explicit DepthLimitedSax(Json& root) : dom_(root, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
  bool string(Json::string_t& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
  // The 65th open level returns false before the builder sees it, which stops the parse. No end
  // event follows, so depth_ stays above the limit and tooDeep() can report it afterwards.
  bool start_object(std::size_t n) { return ++depth_ <= kMaxDepth && dom_.start_object(n); }
  bool key(Json::string_t& v) { return dom_.key(v); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return ++depth_ <= kMaxDepth && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t pos, const std::string& token, const nlohmann::detail::exception& ex) {
    error_ = ex.what();
    return dom_.parse_error(pos, token, ex);
  }
  bool tooDeep() const { return depth_ > kMaxDepth; }
  const std::string& error() const { return error_; }

 private:
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int depth_ = 0;
  std::string error_;
};

}  // namespace

Json ParseBlob(const DecodeContext& ctx, const std::string& bytes) {
  Json root;
  DepthLimitedSax sax(root);
  bool ok = false;
  try {
    // The last argument makes the parse strict: bytes left over after the first value count as
    // damage.
    ok = Json::sax_parse(bytes.begin(), bytes.end(), &sax, Json::input_format_t::msgpack, true);
  } catch (const Json::exception& e) {
    FailDecode(ctx, std::string("damaged value: ") + e.what());
  }
  // Tested before `ok`, because a parse stopped by the depth limit also returns false but leaves
  // no error text.
  if (sax.tooDeep()) FailDecode(ctx, "damaged value: nested too deeply");
  if (!ok) FailDecode(ctx, "damaged value" + (sax.error().empty() ? std::string() : ": " + sax.error()));
  return root;
}

}  // namespace store_detail

// ---- scalars --------------------------------------------------------------

namespace {
void ExpectColumn(const StoredValue& v, StoredValue::Column c, const DecodeContext& ctx) {
  if (v.column != c) store_detail::FailDecode(ctx, "stored " + v.type + " has a damaged value");
}
}  // namespace

void StoreCodec<int>::EncodeInto(int v, StoredValue& out) {
  store_detail::Reset(out, "int", StoredValue::Column::Integer);
  out.integer = v;
}
StoredValue StoreCodec<int>::Encode(int v) {
  StoredValue out;
  EncodeInto(v, out);
  return out;
}
int StoreCodec<int>::Decode(const StoredValue& v, const DecodeContext& ctx) {
  ExpectColumn(v, StoredValue::Column::Integer, ctx);
  // The column holds 64 bits, so 3000000000 is refused here instead of being changed by the cast.
  if (v.integer < INT_MIN || v.integer > INT_MAX) store_detail::FailDecode(ctx, "int out of range");
  return static_cast<int>(v.integer);
}

// SQLite turns a NaN into NULL; a float stored as NULL therefore reads as NaN.
void StoreCodec<float>::EncodeInto(float v, StoredValue& out) {
  // Choosing Null already here gives a pending NaN the same column it has once committed, so both
  // decode alike.
  store_detail::Reset(out, "float", std::isnan(v) ? StoredValue::Column::Null : StoredValue::Column::Real);
  out.real = v;
}
StoredValue StoreCodec<float>::Encode(float v) {
  StoredValue out;
  EncodeInto(v, out);
  return out;
}
float StoreCodec<float>::Decode(const StoredValue& v, const DecodeContext& ctx) {
  if (v.column == StoredValue::Column::Null) return std::nanf("");
  // A whole number held as an integer is accepted too: 3 reads as 3.0.
  if (v.column == StoredValue::Column::Integer) return static_cast<float>(v.integer);
  ExpectColumn(v, StoredValue::Column::Real, ctx);
  return static_cast<float>(v.real);
}

void StoreCodec<bool>::EncodeInto(bool v, StoredValue& out) {
  store_detail::Reset(out, "bool", StoredValue::Column::Integer);
  out.integer = v ? 1 : 0;
}
StoredValue StoreCodec<bool>::Encode(bool v) {
  StoredValue out;
  EncodeInto(v, out);
  return out;
}
bool StoreCodec<bool>::Decode(const StoredValue& v, const DecodeContext& ctx) {
  ExpectColumn(v, StoredValue::Column::Integer, ctx);
  // Strict on purpose: a stored 2 is reported as damage, not read as true.
  if (v.integer != 0 && v.integer != 1) store_detail::FailDecode(ctx, "bool is neither 0 nor 1");
  return v.integer == 1;
}

void StoreCodec<std::string>::EncodeInto(const std::string& v, StoredValue& out) {
  store_detail::Reset(out, "string", StoredValue::Column::Text);
  // An empty string stays Text with no bytes, distinct from Null, so it passes the column check
  // when read.
  out.bytes.assign(v);
}
StoredValue StoreCodec<std::string>::Encode(const std::string& v) {
  StoredValue out;
  EncodeInto(v, out);
  return out;
}
std::string StoreCodec<std::string>::Decode(const StoredValue& v, const DecodeContext& ctx) {
  ExpectColumn(v, StoredValue::Column::Text, ctx);
  return v.bytes;
}

// A list of bools is a text of '0' and '1', readable in any SQLite browser.
void StoreCodec<std::vector<bool>>::EncodeInto(const std::vector<bool>& v, StoredValue& out) {
  store_detail::Reset(out, "list<bool>", StoredValue::Column::Text);
  // One character per element: {true, false, true} becomes "101", and an empty list an empty text.
  // Decode takes the list's length from the text's length.
  out.bytes.reserve(v.size());
  for (bool b : v) out.bytes.push_back(b ? '1' : '0');
}
StoredValue StoreCodec<std::vector<bool>>::Encode(const std::vector<bool>& v) {
  StoredValue out;
  EncodeInto(v, out);
  return out;
}
std::vector<bool> StoreCodec<std::vector<bool>>::Decode(const StoredValue& v, const DecodeContext& ctx) {
  ExpectColumn(v, StoredValue::Column::Text, ctx);
  std::vector<bool> out;
  out.reserve(v.bytes.size());
  for (char c : v.bytes) {
    if (c != '0' && c != '1') store_detail::FailDecode(ctx, "list<bool> holds a character other than 0 or 1");
    out.push_back(c == '1');
  }
  return out;
}

}  // namespace eng
