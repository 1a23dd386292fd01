// Every data file's JSON: whatever the bytes, the game's reader (its quick scanner, and the JSON library
// behind it for what the scanner leaves) reads them as the JSON library alone does: the same values of
// the same kinds, the same keys in the same order, or a refusal of both. The one difference allowed is
// the game's bound on nesting.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/json/JsonError.h"
#include "engine/json/JsonSyntax.h"

namespace {

// The value with the kind of every number spelled out: the library's == holds 1u equal to 1 and 1.0.
template <class Json>
void Kinds(const Json& value, std::string& out) {
  out += value.type_name();
  if (value.is_number_unsigned()) out += ":u";
  if (value.is_number_integer() && !value.is_number_unsigned()) out += ":i";
  if (!value.is_structured()) return;
  out += '{';
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (value.is_object()) out += it.key() + "=";
    Kinds(*it, out);
    out += ',';
  }
  out += '}';
}

[[noreturn]] void Differ(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s for: %s\n", what, text.c_str());
  std::abort();
}

template <class Json, class Parse>
void Compare(const std::string& text, Parse parse) {
  Json reference;
  bool accepted = true;
  try {
    reference = Json::parse(text);
  } catch (const nlohmann::json::exception&) {
    accepted = false;
  }
  try {
    const Json parsed = parse(text);
    if (!accepted) Differ("the game's reader took what the library refuses", text);
    std::string ours;
    std::string theirs;
    Kinds(parsed, ours);
    Kinds(reference, theirs);
    if (parsed != reference || ours != theirs || parsed.dump() != reference.dump()) {
      Differ("the game's reader read it otherwise", text);
    }
  } catch (const engine::JsonError& e) {
    if (accepted && std::string(e.what()).find("nested too deeply") == std::string::npos) {
      Differ("the game's reader refused what the library takes", text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Compare<nlohmann::json>(text, [](const std::string& t) { return engine::ParseJson(t); });
  Compare<nlohmann::ordered_json>(text, [](const std::string& t) { return engine::ParseOrderedJson(t); });
  return 0;
}
