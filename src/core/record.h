#pragma once
// JSON records. A stored class lists its fields once, in declaration order:
//
//   template <class V> void fields(V& v) {
//     v("season", season);       // int, float, double, bool, std::string, a struct with fields()
//     v("stars", stars, 161);    // a std::vector of those; not 161 long on reading is skipped
//                                // (a vector of structs: shorter than that is skipped)
//     v("stars", stars, 161, 0, 3);  // and with every entry in 0..3 (int and float arrays)
//     v("level", level, 1, 160); // an int (or float) outside 1..160 on reading is skipped
//     v.ref("ui_anim");          // a reference to a live object: written as null, never read
//   }
//
// and that one list writes the record (compact, in that order) and reads it back. Reading
// overwrites only the fields present; an array replaces the live one, length included (a struct
// element is built from a default one); a value of the wrong type, an int that is not an
// integer or does not fit, a value outside its range, or an array of the wrong length is skipped
// with one log line naming the record and the field. Unknown fields are ignored. A struct may name itself for those lines with
// `static constexpr const char* record_name = "hero";`.
//
// Only the forward declarations of nlohmann::json are seen here; record.cpp does the work.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace core {

class RecordWriter;
class RecordJsonBuilder;
class RecordReader;

template <class T>
concept Record = requires(T& t, RecordWriter& w, RecordJsonBuilder& b, RecordReader& r) {
  t.fields(w);
  t.fields(b);
  t.fields(r);
};

struct RecordReadResult {
  enum class Status { ok, not_json, not_object };
  Status status = Status::ok;
  std::string error;                 // why the text was not taken, when status is not ok
  std::vector<std::string> skipped;  // fields present but not taken, as paths ("hero.items[2].id")
  bool ok() const { return status == Status::ok; }
  explicit operator bool() const { return ok(); }
};

// Appends compact JSON to a string.
class RecordWriter {
 public:
  explicit RecordWriter(std::string& out) : out_(out) {}
  void begin_object();
  void end_object();

  void operator()(std::string_view name, int& v);
  void operator()(std::string_view name, int& v, int lo, int hi) { (*this)(name, v), (void)lo, (void)hi; }
  void operator()(std::string_view name, float& v, float lo, float hi) { (*this)(name, v), (void)lo, (void)hi; }
  void operator()(std::string_view name, std::vector<int>& v, std::size_t len, int lo, int hi) {
    (*this)(name, v, len), (void)lo, (void)hi;
  }
  void operator()(std::string_view name, std::vector<float>& v, std::size_t len, float lo, float hi) {
    (*this)(name, v, len), (void)lo, (void)hi;
  }
  void operator()(std::string_view name, float& v);
  void operator()(std::string_view name, double& v);
  void operator()(std::string_view name, bool& v);
  void operator()(std::string_view name, std::string& v);
  void operator()(std::string_view name, std::vector<int>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<float>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<double>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<bool>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<std::string>& v, std::size_t len = 0);
  template <class T>
    requires Record<T>
  void operator()(std::string_view name, T& v) {
    key(name);
    begin_object();
    v.fields(*this);
    end_object();
  }
  template <class T>
    requires Record<T>
  void operator()(std::string_view name, std::vector<T>& v, std::size_t = 0) {
    key(name);
    out_ += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) out_ += ',';
      begin_object();
      v[i].fields(*this);
      end_object();
    }
    out_ += ']';
  }
  void ref(std::string_view name);

 private:
  void key(std::string_view name);
  std::string& out_;
  bool first_ = true;
};

// Builds the same record as a JSON value.
class RecordJsonBuilder {
 public:
  explicit RecordJsonBuilder(nlohmann::ordered_json& out);

  void operator()(std::string_view name, int& v);
  void operator()(std::string_view name, int& v, int lo, int hi) { (*this)(name, v), (void)lo, (void)hi; }
  void operator()(std::string_view name, float& v, float lo, float hi) { (*this)(name, v), (void)lo, (void)hi; }
  void operator()(std::string_view name, std::vector<int>& v, std::size_t len, int lo, int hi) {
    (*this)(name, v, len), (void)lo, (void)hi;
  }
  void operator()(std::string_view name, std::vector<float>& v, std::size_t len, float lo, float hi) {
    (*this)(name, v, len), (void)lo, (void)hi;
  }
  void operator()(std::string_view name, float& v);
  void operator()(std::string_view name, double& v);
  void operator()(std::string_view name, bool& v);
  void operator()(std::string_view name, std::string& v);
  void operator()(std::string_view name, std::vector<int>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<float>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<double>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<bool>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<std::string>& v, std::size_t len = 0);
  template <class T>
    requires Record<T>
  void operator()(std::string_view name, T& v) {
    push_object(name);
    v.fields(*this);
    pop();
  }
  template <class T>
    requires Record<T>
  void operator()(std::string_view name, std::vector<T>& v, std::size_t = 0) {
    push_array(name, v.size());
    for (auto& e : v) {
      push_element();
      e.fields(*this);
      pop();
    }
    pop();
  }
  void ref(std::string_view name);

 private:
  nlohmann::ordered_json& add(std::string_view name);
  void push_object(std::string_view name);
  void push_array(std::string_view name, std::size_t size);
  void push_element();
  void pop() { stack_.pop_back(); }
  std::vector<nlohmann::ordered_json*> stack_;
};

// Reads fields out of parsed JSON text.
class RecordReader {
 public:
  // `label` names the record in log lines instead of its type; `quiet_unreadable` leaves the
  // line about a text that is not read at all to the caller; `quiet` logs nothing at all.
  RecordReader(const std::type_info& type, const char* name, std::string_view text,
               RecordReadResult& result, std::string_view label = {}, bool quiet_unreadable = false,
               bool quiet = false);
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  void operator()(std::string_view name, int& v) { read_int(name, v, INT_MIN, INT_MAX); }
  void operator()(std::string_view name, int& v, int lo, int hi) { read_int(name, v, lo, hi); }
  void operator()(std::string_view name, float& v, float lo, float hi);
  void operator()(std::string_view name, std::vector<int>& v, std::size_t len, int lo, int hi);
  void operator()(std::string_view name, std::vector<float>& v, std::size_t len, float lo, float hi);
  void operator()(std::string_view name, float& v);
  void operator()(std::string_view name, double& v);
  void operator()(std::string_view name, bool& v);
  void operator()(std::string_view name, std::string& v);
  void operator()(std::string_view name, std::vector<int>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<float>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<double>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<bool>& v, std::size_t len = 0);
  void operator()(std::string_view name, std::vector<std::string>& v, std::size_t len = 0);
  template <class T>
    requires Record<T>
  void operator()(std::string_view name, T& v) {
    if (!enter_object(name)) return;
    v.fields(*this);
    leave();
  }
  template <class T>
    requires Record<T>
  void operator()(std::string_view name, std::vector<T>& v, std::size_t len = 0) {
    std::size_t n = 0;
    if (!enter_object_array(name, len, n)) return;
    std::vector<T> next(n);
    for (std::size_t i = 0; i < n; ++i) {
      enter_element(i);
      next[i].fields(*this);
      leave();
    }
    leave();
    v = std::move(next);
  }
  void ref(std::string_view) {}

 private:
  struct Doc;
  struct Frame {
    const void* value;       // the nlohmann::json being read
    std::string_view name;   // field name, or empty for an array element
    std::size_t index;
  };
  const void* find(std::string_view name) const;
  void read_int(std::string_view name, int& v, int lo, int hi);
  template <class T>
  void read_scalar(std::string_view name, T& v);
  template <class E, class Take>
  void read_array(std::string_view name, std::vector<E>& v, std::size_t len, Take&& take_entry);
  bool enter_object(std::string_view name);
  bool enter_object_array(std::string_view name, std::size_t len, std::size_t& n);
  void enter_element(std::size_t i);
  void leave() { stack_.pop_back(); }
  void skip(std::string_view name, std::string_view why);

  std::string who() const;

  const std::type_info& type_;
  const char* record_name_;
  std::string label_;
  bool quiet_ = false;
  RecordReadResult& result_;
  Doc* doc_ = nullptr;
  std::vector<Frame> stack_;
};

namespace detail {
template <class T>
const char* record_name() {
  if constexpr (requires { T::record_name; })
    return T::record_name;
  else
    return nullptr;
}
// Keeps the JSON type dependent, so that only callers of record_json need the full header.
template <class T>
struct json_of {
  using type = nlohmann::ordered_json;
};
}  // namespace detail

template <class T>
  requires Record<T>
std::string write_record(T& record) {
  // The game writes its records whole, often (progress at every kill): starting at the size of
  // the longest of this kind so far spares the text its doublings, each a large allocation.
  thread_local std::size_t longest = 0;
  std::string out;
  out.reserve(longest);
  RecordWriter w(out);
  w.begin_object();
  record.fields(w);
  w.end_object();
  longest = std::max(longest, out.size());
  return out;
}

// Needs <nlohmann/json.hpp> where it is called.
template <class T>
  requires Record<T>
typename detail::json_of<T>::type record_json(T& record) {
  typename detail::json_of<T>::type out;
  RecordJsonBuilder b(out);
  record.fields(b);
  return out;
}

template <class T>
  requires Record<T>
RecordReadResult read_record(T& record, std::string_view json_text) {
  RecordReadResult result;
  RecordReader r(typeid(T), detail::record_name<T>(), json_text, result);
  if (result.ok()) record.fields(r);
  return result;
}

// The same, naming the record `label` in its log lines and logging nothing about a text that is
// not read at all: the caller says what it did with it. `quiet`: no line at all (a second read
// of a value already reported).
template <class T>
  requires Record<T>
RecordReadResult read_record(T& record, std::string_view json_text, std::string_view label, bool quiet = false) {
  RecordReadResult result;
  RecordReader r(typeid(T), detail::record_name<T>(), json_text, result, label, true, quiet);
  if (result.ok()) record.fields(r);
  return result;
}

}  // namespace core
