/*
 * Carries a record's named fields to JSON text, to an ordered JSON document, or from text back
 * into the fields. The writer appends straight to a string, while the builder and the reader each
 * keep a stack of open containers whose top is where the next field goes or comes from. All three
 * take a name and a reference, so one field list can drive them. Reading is lenient: an absent
 * field keeps its value, and an unusable one also keeps it but is recorded with its path, after
 * which reading goes on.
 */
#include "core/record.h"

#include <cxxabi.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/log.h"
#include "core/number_text.h"

namespace core {
namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// Length of the well-formed UTF-8 sequence at s[i] (the same rules the JSON parser applies on
// reading: no overlong forms, no surrogates, nothing past U+10FFFF), or 0.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  // Past the end this yields 0, which is no continuation byte, so a sequence cut off by the end of
  // the string fails the checks below instead of reading beyond it.
  auto b = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
  auto cont = [&](std::size_t k) { return (b(k) & 0xC0u) == 0x80u; };
  unsigned c = b(0);
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // The second byte's range shrinks at the edges: after E0 a value below A0 would be overlong,
    // and after ED a value above 9F would be a surrogate.
    unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    return b(1) >= lo && b(1) <= hi && cont(2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
    // U+10FFFF.
    unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    return b(1) >= lo && b(1) <= hi && cont(2) && cont(3) ? 4 : 0;
  }
  return 0;
}

// A string that is not valid UTF-8 would make the whole record unreadable, so bad bytes are
// written as U+FFFD.
void append_string(std::string& out, std::string_view s) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  std::size_t run = 0;  // start of bytes that go out unchanged
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
      ++i;
      continue;
    }
    // A well-formed sequence stays in the current run and goes out unescaped.
    if (c >= 0x80) {
      if (std::size_t n = utf8_length(s, i)) {
        i += n;
        continue;
      }
    }
    // The pending run must go out before the replacement for this byte, or the text would change
    // order.
    out.append(s.data() + run, i - run);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c >= 0x80) {
          out += "\xEF\xBF\xBD";
        } else {
          char u[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
          out.append(u, 6);
        }
    }
    // Just one byte is consumed, so a three-byte sequence missing its last byte gives two
    // replacement characters, and a good character right after a bad byte is kept.
    run = ++i;
  }
  out.append(s.data() + run, s.size() - run);
  out += '"';
}

// The same repair for values of a JSON document (its dump would throw on bad UTF-8).
std::string sanitized(std::string_view s) {
  std::string out;
  std::size_t run = 0;
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
    } else if (std::size_t n = utf8_length(s, i)) {
      i += n;
    } else {
      out.append(s.data() + run, i - run);
      out += "\xEF\xBF\xBD";
      run = ++i;
    }
  }
  // Each repair moves run to at least 1, so 0 means nothing was replaced and the input can be
  // copied whole.
  if (run == 0) return std::string(s);
  out.append(s.data() + run, s.size() - run);
  return out;
}

// As a non-template this wins for int, which keeps whole numbers out of the floating-point
// template below.
void append_number(std::string& out, int v) { out += std::to_string(v); }

template <class F>
void append_number(std::string& out, F v) {
  out += shortest_text(v);  // shortest form that reads back exactly
}

template <class F>
void append_real(std::string& out, F v) {
  // Tested before formatting, since text for an infinity or NaN would make the whole record
  // unparsable.
  if (!std::isfinite(v)) {
    out += "null";  // JSON has no inf or NaN; the field keeps its value on reading
    return;
  }
  append_number(out, v);
}

// The JSON value of a float: its shortest decimal form (0.1f is 0.1, not 0.10000000149), and
// whole numbers as integers, so that a dump prints what write_record writes.
template <class F>
ojson real_value(F v) {
  if (!std::isfinite(v)) return nullptr;
  // Below 2^53 a whole double converts to an integer exactly. Negative zero is kept as a real
  // because an integer would lose its sign: 3.0 becomes 3, but -0.0 stays -0.0.
  if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0 && !(v == 0 && std::signbit(v)))
    return static_cast<std::int64_t>(v);
  if constexpr (sizeof(F) == sizeof(float)) {
    return std::strtod(shortest_text(v).c_str(), nullptr);
  } else {
    return static_cast<double>(v);
  }
}

std::string demangle(const std::type_info& t) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : t.name();
}

// Element and scalar conversions. `why` is set when the value is not taken.
bool take(const json& j, int& out, int lo, int hi, std::string& why) {
  long double d;
  // The unsigned test comes first because the library's is_number_integer is also true for
  // unsigned values, and a huge one fetched as int64 would turn negative.
  if (j.is_number_unsigned()) {
    d = static_cast<long double>(j.get<std::uint64_t>());
  } else if (j.is_number_integer()) {
    d = static_cast<long double>(j.get<std::int64_t>());
  } else if (j.is_number_float()) {
    double f = j.get<double>();
    // A real with no fraction is accepted, so 3.0 reads as 3 while 3.5 is refused.
    if (!std::isfinite(f) || f != std::trunc(f)) {
      why = "not an integer";
      return false;
    }
    d = f;
  } else {
    why = std::string("expected an integer, found ") + j.type_name();
    return false;
  }
  // Both limits are inclusive. Checking before the cast matters, as converting an out-of-range
  // value to int is undefined.
  if (d < lo || d > hi) {
    why = "outside " + std::to_string(lo) + ".." + std::to_string(hi);
    return false;
  }
  out = static_cast<int>(d);
  return true;
}

bool take(const json& j, double& out, std::string& why) {
  // Integers count as numbers here, which is needed because whole reals are stored as integers by
  // real_value.
  if (!j.is_number()) {
    why = std::string("expected a number, found ") + j.type_name();
    return false;
  }
  out = j.get<double>();
  return true;
}

bool take(const json& j, float& out, float lo, float hi, std::string& why) {
  double d;
  if (!take(j, d, why)) return false;
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // too.
  if (!(std::fabs(d) <= FLT_MAX)) {
    why = "outside the range of a float";
    return false;
  }
  if (!(d >= lo && d <= hi)) {
    why = "outside " + std::to_string(lo) + ".." + std::to_string(hi);
    return false;
  }
  // The limits are floats themselves, so rounding d to the nearest float cannot carry it past
  // them.
  out = static_cast<float>(d);
  return true;
}
bool take(const json& j, float& out, std::string& why) { return take(j, out, -FLT_MAX, FLT_MAX, why); }

bool take(const json& j, bool& out, std::string& why) {
  if (!j.is_boolean()) {
    why = std::string("expected a boolean, found ") + j.type_name();
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool take(const json& j, std::string& out, std::string& why) {
  if (!j.is_string()) {
    why = std::string("expected a string, found ") + j.type_name();
    return false;
  }
  out = j.get_ref<const std::string&>();
  return true;
}

bool take(const json& j, int& out, std::string& why) { return take(j, out, INT_MIN, INT_MAX, why); }

// The pointer must be to a json, not an ojson: the two are unrelated types and the cast cannot
// tell them apart.
const json& as_json(const void* p) { return *static_cast<const json*>(p); }

}  // namespace

// ---- RecordWriter

void RecordWriter::begin_object() {
  out_ += '{';
  // The first key of the new object must not be preceded by a comma.
  first_ = true;
}

void RecordWriter::end_object() {
  out_ += '}';
  // The object just closed was itself a value of the enclosing one, so the next key there needs a
  // comma even if this object was empty, as in {"a":{},"b":1}.
  first_ = false;
}

void RecordWriter::key(std::string_view name) {
  // The comma is put before a key rather than after a value, so no field has to know whether it is
  // the last.
  if (!first_) out_ += ',';
  first_ = false;
  append_string(out_, name);
  out_ += ':';
}

void RecordWriter::operator()(std::string_view name, int& v) {
  key(name);
  append_number(out_, v);
}
void RecordWriter::operator()(std::string_view name, float& v) {
  key(name);
  append_real(out_, v);
}
void RecordWriter::operator()(std::string_view name, double& v) {
  key(name);
  append_real(out_, v);
}
void RecordWriter::operator()(std::string_view name, bool& v) {
  key(name);
  out_ += v ? "true" : "false";
}
void RecordWriter::operator()(std::string_view name, std::string& v) {
  key(name);
  append_string(out_, v);
}

namespace {
// The callback writes one element without its separator; an empty vector gives [].
template <class E, class F>
void append_array(std::string& out, const std::vector<E>& v, F&& each) {
  out += '[';
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    each(v[i]);
  }
  out += ']';
}
}  // namespace

// The length argument is ignored in writing: the vector goes out as long as it is, and only the
// reader holds it to a length.
void RecordWriter::operator()(std::string_view name, std::vector<int>& v, std::size_t) {
  key(name);
  append_array(out_, v, [&](int e) { append_number(out_, e); });
}
void RecordWriter::operator()(std::string_view name, std::vector<float>& v, std::size_t) {
  key(name);
  append_array(out_, v, [&](float e) { append_real(out_, e); });
}
void RecordWriter::operator()(std::string_view name, std::vector<double>& v, std::size_t) {
  key(name);
  append_array(out_, v, [&](double e) { append_real(out_, e); });
}
void RecordWriter::operator()(std::string_view name, std::vector<bool>& v, std::size_t) {
  key(name);
  append_array(out_, v, [&](bool e) { out_ += e ? "true" : "false"; });
}
void RecordWriter::operator()(std::string_view name, std::vector<std::string>& v, std::size_t) {
  key(name);
  append_array(out_, v, [&](const std::string& e) { append_string(out_, e); });
}
// The key is still written, with null as its value, so nothing of what the field refers to reaches
// the text.
void RecordWriter::ref(std::string_view name) {
  key(name);
  out_ += "null";
}

// ---- RecordJsonBuilder

RecordJsonBuilder::RecordJsonBuilder(ojson& out) {
  // Whatever the document held is discarded. The stack points at it, so it must stay in place for
  // as long as the builder is used.
  out = ojson::object();
  stack_.push_back(&out);
}

// Field names are unique in a field list, so a new member is appended without the ordered
// map's search for an existing one.
ojson& RecordJsonBuilder::add(std::string_view name) {
  // The ordered map is a vector underneath, and appending to that base skips the lookup; a
  // repeated name would therefore appear twice. The returned reference holds only until the next
  // member is added to the same object, which may move its storage.
  auto& members = static_cast<ojson::object_t::Container&>(stack_.back()->get_ref<ojson::object_t&>());
  members.emplace_back(std::string(name), nullptr);
  return members.back().second;
}

void RecordJsonBuilder::push_object(std::string_view name) {
  ojson& o = add(name);
  o = ojson::object();
  // This pointer into the parent's storage stays valid while the child is open, because additions
  // go to the top of the stack and the parent cannot grow meanwhile.
  stack_.push_back(&o);
}

void RecordJsonBuilder::push_array(std::string_view name, std::size_t size) {
  ojson& a = add(name);
  a = ojson::array();
  a.get_ref<ojson::array_t&>().reserve(size);
  stack_.push_back(&a);
}

void RecordJsonBuilder::push_element() {
  // An array must be on top of the stack, as get_ref throws for another kind of value. Each
  // element has to be closed before the next is pushed, or the new one would land inside it.
  auto& a = stack_.back()->get_ref<ojson::array_t&>();
  a.emplace_back(ojson::object());
  stack_.push_back(&a.back());
}

void RecordJsonBuilder::operator()(std::string_view name, int& v) { add(name) = v; }
void RecordJsonBuilder::operator()(std::string_view name, float& v) { add(name) = real_value(v); }
void RecordJsonBuilder::operator()(std::string_view name, double& v) { add(name) = real_value(v); }
void RecordJsonBuilder::operator()(std::string_view name, bool& v) { add(name) = v; }
// The document would accept bad UTF-8 now and fail only when dumped, so the repair is made on the
// way in.
void RecordJsonBuilder::operator()(std::string_view name, std::string& v) { add(name) = sanitized(v); }

namespace {
// Replaces the null that add left in the slot with an array, converting each element through the
// callback.
template <class E, class F>
void fill_array(ojson& slot, const std::vector<E>& v, F&& value) {
  slot = ojson::array();
  auto& a = slot.get_ref<ojson::array_t&>();
  a.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) a.emplace_back(value(v[i]));
}
}  // namespace

void RecordJsonBuilder::operator()(std::string_view name, std::vector<int>& v, std::size_t) {
  fill_array(add(name), v, [](int e) { return ojson(e); });
}
void RecordJsonBuilder::operator()(std::string_view name, std::vector<float>& v, std::size_t) {
  fill_array(add(name), v, [](float e) { return real_value(e); });
}
void RecordJsonBuilder::operator()(std::string_view name, std::vector<double>& v, std::size_t) {
  fill_array(add(name), v, [](double e) { return real_value(e); });
}
void RecordJsonBuilder::operator()(std::string_view name, std::vector<bool>& v, std::size_t) {
  fill_array(add(name), v, [](bool e) { return ojson(e); });
}
void RecordJsonBuilder::operator()(std::string_view name, std::vector<std::string>& v, std::size_t) {
  fill_array(add(name), v, [](const std::string& e) { return ojson(sanitized(e)); });
}
void RecordJsonBuilder::ref(std::string_view name) { add(name) = nullptr; }

// ---- RecordReader

struct RecordReader::Doc {
  // Owned by the reader for its whole life, since the stack and the results of find point into it.
  json value;
};

RecordReader::RecordReader(const std::type_info& type, const char* name, std::string_view text,
                           RecordReadResult& result, std::string_view label, bool quiet_unreadable,
                           bool quiet)
    : type_(type), record_name_(name), label_(label), quiet_(quiet), result_(result) {
  // Held by a unique_ptr until the text has proved usable, so the early return frees it. In that
  // case the stack stays empty, and since find needs an open object, no field may be read after a
  // failure.
  auto doc = std::make_unique<Doc>();
  try {
    doc->value = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    result_.status = RecordReadResult::Status::not_json;
    result_.error = e.what();
  }
  if (result_.ok() && !doc->value.is_object()) {
    result_.status = RecordReadResult::Status::not_object;
    result_.error = std::string("expected an object, found ") + doc->value.type_name();
  }
  if (!result_.ok()) {
    // The quiet_unreadable flag silences this warning alone, while quiet also silences those for
    // skipped fields. The status and error are set either way.
    if (!quiet_unreadable && !quiet_) log_warning("record " + who() + ": text not read (" + result_.error + ")");
    return;
  }
  doc_ = doc.release();
  // The root entry has no name, and skip leaves it out of the paths it builds.
  stack_.push_back({&doc_->value, {}, 0});
}

RecordReader::~RecordReader() { delete doc_; }

// The most specific name wins: the caller's label, then the record's name, then the demangled
// type.
std::string RecordReader::who() const {
  if (!label_.empty()) return label_;
  return record_name_ ? std::string(record_name_) : demangle(type_);
}

const void* RecordReader::find(std::string_view name) const {
  // Only the innermost open object is searched. A null result means the name is absent; a JSON
  // null is a found value, which the conversions then refuse, so it is reported as skipped.
  const json& o = as_json(stack_.back().value);
  auto it = o.find(name);
  return it == o.end() ? nullptr : &*it;
}

void RecordReader::skip(std::string_view name, std::string_view why) {
  std::string path;
  // Starts after the root. Array elements have an empty name and print as an index, so field hp in
  // entry 2 of units becomes units[2].hp.
  for (std::size_t i = 1; i < stack_.size(); ++i) {
    if (stack_[i].name.empty()) {
      path += '[' + std::to_string(stack_[i].index) + ']';
    } else {
      if (!path.empty()) path += '.';
      path += stack_[i].name;
    }
  }
  if (!path.empty()) path += '.';
  path += name;
  if (!quiet_) log_warning("record " + who() + ": field " + path + " skipped (" + std::string(why) + ")");
  // Recorded even when quiet, so the caller can still learn which fields were not taken. The path
  // is moved from here, so this must follow the logging.
  result_.skipped.push_back(std::move(path));
}

void RecordReader::read_int(std::string_view name, int& v, int lo, int hi) {
  auto* j = static_cast<const json*>(find(name));
  if (!j) return;
  std::string why;
  // The conversion assigns only on success, so a refused value leaves v as it was.
  if (!take(*j, v, lo, hi, why)) skip(name, why);
}

// The type of v selects the conversion; an absent field is passed over silently, a refused one is
// reported.
template <class T>
void RecordReader::read_scalar(std::string_view name, T& v) {
  auto* j = static_cast<const json*>(find(name));
  std::string why;
  if (j && !take(*j, v, why)) skip(name, why);
}

void RecordReader::operator()(std::string_view name, float& v) { read_scalar(name, v); }
void RecordReader::operator()(std::string_view name, double& v) { read_scalar(name, v); }
void RecordReader::operator()(std::string_view name, bool& v) { read_scalar(name, v); }
void RecordReader::operator()(std::string_view name, std::string& v) { read_scalar(name, v); }

namespace {
std::string length_error(std::size_t have, std::size_t len) {
  return "has " + std::to_string(have) + " entries, needs " + std::to_string(len);
}
}  // namespace

// All or nothing: entries are decoded into a separate vector that replaces v only once the last
// has been accepted, so one bad entry leaves the old table whole. A len of 0 accepts any length.
template <class E, class Take>
void RecordReader::read_array(std::string_view name, std::vector<E>& v, std::size_t len, Take&& take_entry) {
  auto* j = static_cast<const json*>(find(name));
  if (!j) return;
  if (!j->is_array()) {
    skip(name, std::string("expected an array, found ") + j->type_name());
    return;
  }
  // The game indexes its tables by number: a shorter array leaves it reading past the end, a
  // longer one changes the table's length for every later write.
  if (len && j->size() != len) {
    skip(name, length_error(j->size(), len));
    return;
  }
  std::vector<E> next;
  next.reserve(j->size());
  std::string why;
  for (const json& e : *j) {
    // A local value is needed because a vector of bool has no real bool elements to bind a
    // reference to.
    E value{};
    if (!take_entry(e, value, why)) {
      // Only accepted entries were pushed, so the size of next is the index of the one that
      // failed.
      skip(name, "entry " + std::to_string(next.size()) + " " + why);
      return;
    }
    next.push_back(std::move(value));
  }
  v = std::move(next);
}

namespace {
// Generic so that each element type finds its own conversion; for int and float that means the
// type's full range.
constexpr auto take_any = [](const json& e, auto& value, std::string& why) { return take(e, value, why); };
}  // namespace

void RecordReader::operator()(std::string_view name, float& v, float lo, float hi) {
  auto* j = static_cast<const json*>(find(name));
  std::string why;
  if (j && !take(*j, v, lo, hi, why)) skip(name, why);
}
// The limits apply to each entry, and a single one outside them rejects the whole array.
void RecordReader::operator()(std::string_view name, std::vector<int>& v, std::size_t len, int lo, int hi) {
  read_array(name, v, len, [&](const json& e, int& value, std::string& why) { return take(e, value, lo, hi, why); });
}
void RecordReader::operator()(std::string_view name, std::vector<float>& v, std::size_t len, float lo, float hi) {
  read_array(name, v, len, [&](const json& e, float& value, std::string& why) { return take(e, value, lo, hi, why); });
}
void RecordReader::operator()(std::string_view name, std::vector<int>& v, std::size_t len) {
  read_array(name, v, len, take_any);
}
void RecordReader::operator()(std::string_view name, std::vector<float>& v, std::size_t len) {
  read_array(name, v, len, take_any);
}
void RecordReader::operator()(std::string_view name, std::vector<double>& v, std::size_t len) {
  read_array(name, v, len, take_any);
}
void RecordReader::operator()(std::string_view name, std::vector<bool>& v, std::size_t len) {
  read_array(name, v, len, take_any);
}
void RecordReader::operator()(std::string_view name, std::vector<std::string>& v, std::size_t len) {
  read_array(name, v, len, take_any);
}

// True means the object was pushed and the next fields are read from it; on false the stack is
// unchanged, so there is nothing to leave.
bool RecordReader::enter_object(std::string_view name) {
  auto* j = static_cast<const json*>(find(name));
  if (!j) return false;
  if (!j->is_object()) {
    skip(name, std::string("expected an object, found ") + j->type_name());
    return false;
  }
  stack_.push_back({j, name, 0});
  return true;
}

bool RecordReader::enter_object_array(std::string_view name, std::size_t len, std::size_t& n) {
  auto* j = static_cast<const json*>(find(name));
  if (!j) return false;
  if (!j->is_array()) {
    skip(name, std::string("expected an array, found ") + j->type_name());
    return false;
  }
  // Unlike arrays of plain values, a longer one is accepted here: with len 3, five entries pass
  // and two do not. The caller gets the real count in n.
  if (j->size() < len) {
    skip(name, "has " + std::to_string(j->size()) + " entries, needs at least " + std::to_string(len));
    return false;
  }
  // Every entry is checked before any is entered, so a bad one late in the array cannot leave the
  // earlier ones already applied.
  for (std::size_t i = 0; i < j->size(); ++i) {
    if (!(*j)[i].is_object()) {
      skip(name, "entry " + std::to_string(i) + " expected an object, found " + (*j)[i].type_name());
      return false;
    }
  }
  n = j->size();
  stack_.push_back({j, name, 0});
  return true;
}

void RecordReader::enter_element(std::size_t i) {
  // The array must be on top and i below the count from enter_object_array, as this index is not
  // checked. The empty name marks the entry as an element, which skip prints by its index.
  stack_.push_back({&as_json(stack_.back().value)[i], {}, i});
}

}  // namespace core
