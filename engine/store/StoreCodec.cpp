#include "engine/store/StoreCodec.h"

#include <cxxabi.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace eng {
namespace store_detail {

std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void FailDecode(const DecodeContext& ctx, const std::string& what) {
  throw SaveStoreError(ctx.key, "Save key '" + ctx.key + "' can't be read: " + what);
}

LoadContext MakeLoadContext(const DecodeContext& ctx) {
  LoadContext lc;
  lc.file = ctx.file;
  lc.field = ctx.key;
  lc.world = ctx.world;
  return lc;
}

// ---- MessagePack writer --------------------------------------------------
// Hand-written rather than Json::to_msgpack: a save of a few hundred records
// writes thousands of small values per frame, and the library's writer sets
// up an output adapter on the heap for every call.

namespace {

// A marker byte and `bytes` big-endian bytes of `v`, in one append.
void PutTagged(std::string& out, unsigned tag, std::uint64_t v, int bytes) {
  char buf[9];
  buf[0] = static_cast<char>(tag);
  for (int i = 0; i < bytes; ++i) buf[1 + i] = static_cast<char>((v >> (8 * (bytes - 1 - i))) & 0xff);
  out.append(buf, static_cast<size_t>(bytes) + 1);
}

void AppendHeader(std::string& out, size_t n, unsigned fix, size_t fixMax, unsigned c16, unsigned c32) {
  if (n <= fixMax) {
    out.push_back(static_cast<char>(fix | n));
  } else if (n <= 0xffff) {
    PutTagged(out, c16, n, 2);
  } else {
    PutTagged(out, c32, n, 4);
  }
}

void AppendSigned(std::string& out, std::int64_t v) {
  if (v >= 0) {
    auto u = static_cast<std::uint64_t>(v);
    if (u < 128) {
      out.push_back(static_cast<char>(u));
    } else if (u <= 0xff) {
      PutTagged(out, 0xcc, u, 1);
    } else if (u <= 0xffff) {
      PutTagged(out, 0xcd, u, 2);
    } else if (u <= 0xffffffffu) {
      PutTagged(out, 0xce, u, 4);
    } else {
      PutTagged(out, 0xcf, u, 8);
    }
    return;
  }
  if (v >= -32) {
    out.push_back(static_cast<char>(static_cast<std::int8_t>(v)));
  } else if (v >= INT8_MIN) {
    PutTagged(out, 0xd0, static_cast<std::uint8_t>(v), 1);
  } else if (v >= INT16_MIN) {
    PutTagged(out, 0xd1, static_cast<std::uint16_t>(v), 2);
  } else if (v >= INT32_MIN) {
    PutTagged(out, 0xd2, static_cast<std::uint32_t>(v), 4);
  } else {
    PutTagged(out, 0xd3, static_cast<std::uint64_t>(v), 8);
  }
}

void AppendDouble(std::string& out, double d) {
  // Floats fields arrive widened to double; keep them 4 bytes when that is exact.
  auto f = static_cast<float>(d);
  if (static_cast<double>(f) == d) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutTagged(out, 0xca, bits, 4);
  } else {
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    PutTagged(out, 0xcb, bits, 8);
  }
}

}  // namespace

void AppendMapHeader(std::string& out, size_t count) { AppendHeader(out, count, 0x80, 15, 0xde, 0xdf); }
void AppendArrayHeader(std::string& out, size_t count) { AppendHeader(out, count, 0x90, 15, 0xdc, 0xdd); }

void AppendString(std::string& out, std::string_view text) {
  size_t n = text.size();
  if (n <= 31) {
    out.push_back(static_cast<char>(0xa0 | n));
  } else if (n <= 0xff) {
    PutTagged(out, 0xd9, n, 1);
  } else if (n <= 0xffff) {
    PutTagged(out, 0xda, n, 2);
  } else {
    PutTagged(out, 0xdb, n, 4);
  }
  out.append(text);
}

void AppendValue(std::string& out, const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      out.push_back(static_cast<char>(0xc0));
      break;
    case Json::value_t::boolean:
      out.push_back(static_cast<char>(v.get<bool>() ? 0xc3 : 0xc2));
      break;
    case Json::value_t::number_integer:
      AppendSigned(out, v.get<std::int64_t>());
      break;
    case Json::value_t::number_unsigned: {
      auto u = v.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX)) {
        AppendSigned(out, static_cast<std::int64_t>(u));
      } else {
        PutTagged(out, 0xcf, u, 8);
      }
      break;
    }
    case Json::value_t::number_float:
      AppendDouble(out, v.get<double>());
      break;
    case Json::value_t::string:
      AppendString(out, v.get_ref<const std::string&>());
      break;
    case Json::value_t::array:
      AppendArrayHeader(out, v.size());
      for (const Json& e : v) AppendValue(out, e);
      break;
    case Json::value_t::object:
      AppendMapHeader(out, v.size());
      for (auto it = v.begin(); it != v.end(); ++it) {
        AppendString(out, it.key());
        AppendValue(out, it.value());
      }
      break;
    case Json::value_t::binary: {
      const auto& b = v.get_binary();
      size_t n = b.size();
      if (n <= 0xff) {
        PutTagged(out, 0xc4, n, 1);
      } else if (n <= 0xffff) {
        PutTagged(out, 0xc5, n, 2);
      } else {
        PutTagged(out, 0xc6, n, 4);
      }
      out.append(reinterpret_cast<const char*>(b.data()), n);
      break;
    }
  }
}

// ---- MessagePack reader --------------------------------------------------
// The library's DOM builder behind a depth limit: a tampered save could nest
// lists deeply enough to overflow the stack of a recursive reader.

namespace {

class DepthLimitedSax {
 public:
  static constexpr int kMaxDepth = 64;
  explicit DepthLimitedSax(Json& root) : dom_(root, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return dom_.number_float(v, s); }
  bool string(Json::string_t& v) { return dom_.string(v); }
  bool binary(Json::binary_t& v) { return dom_.binary(v); }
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
    ok = Json::sax_parse(bytes.begin(), bytes.end(), &sax, Json::input_format_t::msgpack, true);
  } catch (const Json::exception& e) {
    FailDecode(ctx, std::string("damaged value: ") + e.what());
  }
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

StoredValue StoreCodec<int>::Encode(int v) {
  StoredValue out{TypeName(), StoredValue::Column::Integer};
  out.integer = v;
  return out;
}
int StoreCodec<int>::Decode(const StoredValue& v, const DecodeContext& ctx) {
  ExpectColumn(v, StoredValue::Column::Integer, ctx);
  if (v.integer < INT_MIN || v.integer > INT_MAX) store_detail::FailDecode(ctx, "int out of range");
  return static_cast<int>(v.integer);
}

// SQLite turns a NaN into NULL; a float stored as NULL therefore reads as NaN.
StoredValue StoreCodec<float>::Encode(float v) {
  StoredValue out{TypeName(), std::isnan(v) ? StoredValue::Column::Null : StoredValue::Column::Real};
  out.real = v;
  return out;
}
float StoreCodec<float>::Decode(const StoredValue& v, const DecodeContext& ctx) {
  if (v.column == StoredValue::Column::Null) return std::nanf("");
  if (v.column == StoredValue::Column::Integer) return static_cast<float>(v.integer);
  ExpectColumn(v, StoredValue::Column::Real, ctx);
  return static_cast<float>(v.real);
}

StoredValue StoreCodec<bool>::Encode(bool v) {
  StoredValue out{TypeName(), StoredValue::Column::Integer};
  out.integer = v ? 1 : 0;
  return out;
}
bool StoreCodec<bool>::Decode(const StoredValue& v, const DecodeContext& ctx) {
  ExpectColumn(v, StoredValue::Column::Integer, ctx);
  if (v.integer != 0 && v.integer != 1) store_detail::FailDecode(ctx, "bool is neither 0 nor 1");
  return v.integer == 1;
}

StoredValue StoreCodec<std::string>::Encode(const std::string& v) {
  StoredValue out{TypeName(), StoredValue::Column::Text};
  out.bytes = v;
  return out;
}
std::string StoreCodec<std::string>::Decode(const StoredValue& v, const DecodeContext& ctx) {
  ExpectColumn(v, StoredValue::Column::Text, ctx);
  return v.bytes;
}

// A list of bools is a text of '0' and '1', readable in any SQLite browser.
StoredValue StoreCodec<std::vector<bool>>::Encode(const std::vector<bool>& v) {
  StoredValue out{TypeName(), StoredValue::Column::Text};
  out.bytes.reserve(v.size());
  for (bool b : v) out.bytes.push_back(b ? '1' : '0');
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
