#pragma once
// JsonEvents: the parts of a JSON document in document order, as Json::ReadEvents meets them,
// for a document read once into a structure of the reader's own instead of a Json. Each part
// answers whether to go on; a part the receiver does not take answers false, which stops the
// reading.
#include <cstdint>
#include <string>

namespace engine {

class JsonEvents {
  public:
    virtual ~JsonEvents() = default;

    virtual bool Null() { return false; }
    virtual bool Boolean(bool) { return false; }
    virtual bool Integer(std::int64_t) { return false; }
    virtual bool Unsigned(std::uint64_t) { return false; }
    virtual bool Float(double) { return false; }
    // `text` may be moved from.
    virtual bool String(std::string& text) {
        (void)text;
        return false;
    }
    virtual bool StartObject() { return false; }
    // `name` may be moved from.
    virtual bool Key(std::string& name) {
        (void)name;
        return false;
    }
    virtual bool EndObject() { return false; }
    virtual bool StartArray() { return false; }
    virtual bool EndArray() { return false; }
};

}  // namespace engine
