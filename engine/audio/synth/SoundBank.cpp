/*
 * Parses a JSON sound bank into sound definitions, each made either of synth layers or of a music
 * loop. The instruments are stored first, then the sounds are walked, and Layer, Music, Pattern
 * and Notes build their parts, looking instruments up by name in the parser's map. The reading
 * methods pass along a path such as sounds.hit.layers[0], which ends up in the error text. The
 * first problem throws AudioError, so a caller gets a complete bank or none.
 */
#include "engine/audio/synth/SoundBank.h"

#include <cctype>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioError.h"
#include "engine/audio/synth/NotePitch.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonSyntax.h"

namespace engine {

namespace {

using nlohmann::json;

// Handed to JsonReader as its error handler, so that a bad number leaves as an AudioError like the
// other problems.
void Raise(const std::string& message) { throw AudioError(message); }

// One parser serves one text: _instruments fills up during Parse, and _text is a reference, so the
// string given to the constructor must outlive the parser.
class BankParser {
 public:
  BankParser(std::string source, const std::string& text) : _source(std::move(source)), _text(text) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
    throw AudioError(JsonReader::Message(_source + ": " + where, problem, &_text));
  }

  void ExpectObject(const json& value, const std::string& where) const {
    if (!value.is_object()) Fail(where, "expected an object");
  }

  // The value starts as `fallback`, which stands unless ReadInRange overwrites it. Layer passes
  // the field's current value as the fallback, so a record changes only the fields it names.
  float Number(const json& record, const char* field, float fallback, const std::string& where, float min, float max) const {
    float value = fallback;
    JsonReader(record, _source + ": " + where, &_text, &Raise).ReadInRange(field, value, min, max);
    return value;
  }

  void ReadInstruments(const json& root) {
    if (!root.contains("instruments")) return;
    const json& list = root.at("instruments");
    ExpectObject(list, "instruments");
    // Layer looks names up in the map while it is still being filled, so "use" finds only
    // instruments stored earlier. nlohmann's default object goes through its keys in sorted order,
    // not file order: "lead" can build on "bass", but not the other way round. An instrument that
    // names itself is unknown too, as the right side is evaluated before the entry is made.
    for (auto it = list.begin(); it != list.end(); ++it) {
      _instruments[it.key()] = Layer(it.value(), "instruments." + it.key());
    }
  }

  // Accepts either a string, which stands for a stored instrument as it is, or a record of fields
  // laid over the defaults or over the instrument in "use".
  SynthLayer Layer(const json& record, const std::string& where) const {
    if (record.is_string()) return Named(record.get<std::string>(), where);
    ExpectObject(record, where);
    // A misspelt field is an error rather than silently ignored, so a field read further down must
    // be listed here as well.
    static const char* kFields[] = {"use",    "wave",  "freq",      "freqEnd", "sweepTime", "duty",     "detune",
                                    "attack", "decay", "sustain",   "hold",    "release",   "gain",     "start",
                                    "lowpass", "lowpassEnd", "highpass", "resonance", "drive", "seed"};
    for (auto it = record.begin(); it != record.end(); ++it) {
      bool known = false;
      for (const char* f : kFields) known = known || it.key() == f;
      if (!known) Fail(where + "." + it.key(), "unknown field");
    }
    SynthLayer layer;
    // This has to come before the other fields, since it replaces the whole layer and would undo
    // them. Named returns a copy, so the overrides do not reach the stored instrument.
    if (record.contains("use")) {
      if (!record.at("use").is_string()) Fail(where + ".use", "expected an instrument name");
      layer = Named(record.at("use").get<std::string>(), where + ".use");
    }
    if (record.contains("wave")) {
      const json& w = record.at("wave");
      // A value that is not a string matches no waveform, and the message then shows it as JSON
      // text.
      const std::string name = w.is_string() ? w.get<std::string>() : std::string();
      static const std::pair<const char*, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                                 {"square", Waveform::Square},
                                                                 {"saw", Waveform::Saw},
                                                                 {"triangle", Waveform::Triangle},
                                                                 {"noise", Waveform::Noise}};
      bool found = false;
      for (const auto& [n, wave] : kWaves) {
        if (name == n) {
          layer.wave = wave;
          found = true;
        }
      }
      if (!found) Fail(where + ".wave", "unknown waveform \"" + (w.is_string() ? name : w.dump()) +
                                            "\" (expected one of: sine, square, saw, triangle, noise)");
    }
    constexpr float kMaxSeconds = 60;
    layer.freq = Number(record, "freq", layer.freq, where, 1, 20000);
    layer.freqEnd = Number(record, "freqEnd", layer.freqEnd, where, 0, 20000);
    layer.sweepTime = Number(record, "sweepTime", layer.sweepTime, where, 0, kMaxSeconds);
    layer.duty = Number(record, "duty", layer.duty, where, 0.05f, 0.95f);
    layer.detune = Number(record, "detune", layer.detune, where, 0, 100);
    layer.attack = Number(record, "attack", layer.attack, where, 0, kMaxSeconds);
    layer.decay = Number(record, "decay", layer.decay, where, 0, kMaxSeconds);
    layer.sustain = Number(record, "sustain", layer.sustain, where, 0, 1);
    layer.hold = Number(record, "hold", layer.hold, where, 0, kMaxSeconds);
    layer.release = Number(record, "release", layer.release, where, 0, kMaxSeconds);
    layer.gain = Number(record, "gain", layer.gain, where, 0, 10);
    layer.start = Number(record, "start", layer.start, where, 0, kMaxSeconds);
    layer.lowpass = Number(record, "lowpass", layer.lowpass, where, 0, 20000);
    layer.lowpassEnd = Number(record, "lowpassEnd", layer.lowpassEnd, where, 0, 20000);
    layer.highpass = Number(record, "highpass", layer.highpass, where, 0, 20000);
    layer.resonance = Number(record, "resonance", layer.resonance, where, 0.1f, 20);
    layer.drive = Number(record, "drive", layer.drive, where, 0, 50);
    layer.seed = static_cast<std::uint32_t>(Number(record, "seed", static_cast<float>(layer.seed), where, 1, 1e9f));
    // Judged only on the merged layer, because the envelope times may come partly from "use" and
    // partly from this record, which can set them to zero.
    if (layer.Length() <= 0) Fail(where, "the envelope has no length");
    return layer;
  }

  SynthLayer Named(const std::string& name, const std::string& where) const {
    auto it = _instruments.find(name);
    if (it == _instruments.end()) Fail(where, "unknown instrument \"" + name + "\"");
    return it->second;
  }

  // Allows 1 to 64 characters and no dots, slashes or spaces, so a sound name cannot carry a path
  // or an extension. The cast is needed because isalnum is undefined for negative char values.
  static bool PlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    return true;
  }

  // Reads one character per step, with spaces and bars as mere layout, and repeats the pattern
  // until the loop is full. "X.o." over 8 steps gives notes at 0 and 4 with velocity 1 and at 2
  // and 6 with 0.45. A pattern longer than the loop is cut off. The notes have no frequencies, so
  // the instrument keeps its own pitch.
  std::vector<MusicNote> Pattern(const std::string& text, int totalSteps, const std::string& where) const {
    std::vector<float> steps;
    for (char c : text) {
      switch (c) {
        case 'X': steps.push_back(1.0f); break;
        case 'x': steps.push_back(0.75f); break;
        case 'o': steps.push_back(0.45f); break;
        case '.': steps.push_back(0.0f); break;
        case ' ':
        case '|': break;
        default: Fail(where, std::string("unexpected '") + c + "' (use X, x, o, . and |)");
      }
    }
    if (steps.empty()) Fail(where, "the pattern has no steps");
    std::vector<MusicNote> notes;
    for (int step = 0; step < totalSteps; ++step) {
      const float v = steps[static_cast<std::size_t>(step) % steps.size()];
      if (v > 0) notes.push_back(MusicNote{step, 1, v, {}});
    }
    return notes;
  }

  // Reads tokens of pitches and a length in steps, and repeats the sequence to fill the loop.
  // "A2:4 -:2 C3+E3:2" puts a note at 0 and a chord at 6 and is 8 steps long, so over 16 steps the
  // copies start at 8 and 14. A bar line counts only as a token of its own, with spaces around it.
  std::vector<MusicNote> Notes(const std::string& text, int totalSteps, const std::string& where) const {
    std::vector<MusicNote> sequence;
    int length = 0;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
      if (token == "|") continue;
      const auto colon = token.find(':');
      if (colon == std::string::npos) Fail(where, "\"" + token + "\" needs a length, as in \"A2:4\"");
      int steps = 0;
      try {
        std::size_t used = 0;
        steps = std::stoi(token.substr(colon + 1), &used);
        // stoi stops at the first character that is not a digit, so "4x" would pass as 4;
        // comparing the characters used turns it into the bad length 0.
        if (used != token.size() - colon - 1) steps = 0;
      } catch (const std::exception&) {
        steps = 0;
      }
      if (steps < 1 || steps > 1024) Fail(where, "\"" + token + "\" has a bad length");
      MusicNote note{length, steps, 1.0f, {}};
      const std::string pitches = token.substr(0, colon);
      if (pitches != "-") {
        std::size_t from = 0;
        // The `<=` lets a trailing plus through for one more round: "A2+" leaves an empty last
        // name, which is refused as a note instead of being dropped.
        while (from <= pitches.size()) {
          const auto plus = pitches.find('+', from);
          const std::string name = pitches.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
          auto f = NotePitch::Frequency(name);
          if (!f) Fail(where, "\"" + name + "\" is not a note name");
          note.frequencies.push_back(*f);
          if (plus == std::string::npos) break;
          from = plus + 1;
        }
        sequence.push_back(note);
      }
      // Rests add no note but still take up their time, so the step of the next note is right.
      length += steps;
    }
    // Also keeps the loop below finite, as it advances by `length`. A sequence of rests alone
    // passes and gives an empty list.
    if (length == 0) Fail(where, "no notes");
    std::vector<MusicNote> notes;
    for (int offset = 0; offset < totalSteps; offset += length) {
      for (const MusicNote& n : sequence) {
        // The notes are in rising step order, so the first one past the end finishes this copy.
        // Only the start is tested: a note that begins inside the loop keeps its full length even
        // if it rings past the end.
        if (offset + n.step >= totalSteps) break;
        MusicNote copy = n;
        copy.step += offset;
        notes.push_back(copy);
      }
    }
    return notes;
  }

  MusicLoop Music(const json& record, const std::string& where) const {
    ExpectObject(record, where);
    MusicLoop music;
    // The timing is read before the tracks because Pattern and Notes need TotalSteps. The lower
    // limits keep that at 1 or more and bpm away from zero, which StepSeconds divides by; the
    // upper ones cap it at 64 * 16 * 16 = 16384 steps. Fractions are cut off, so 4.7 bars become
    // 4.
    music.bpm = Number(record, "bpm", music.bpm, where, 30, 300);
    music.beatsPerBar = static_cast<int>(Number(record, "beatsPerBar", 4, where, 1, 16));
    music.stepsPerBeat = static_cast<int>(Number(record, "stepsPerBeat", 4, where, 1, 16));
    music.bars = static_cast<int>(Number(record, "bars", 4, where, 1, 64));
    if (!record.contains("tracks") || !record.at("tracks").is_array() || record.at("tracks").empty()) {
      Fail(where + ".tracks", "expected a list of tracks");
    }
    const json& tracks = record.at("tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const std::string at = where + ".tracks[" + std::to_string(i) + "]";
      const json& t = tracks[i];
      ExpectObject(t, at);
      MusicTrack track;
      if (!t.contains("instrument")) Fail(at + ".instrument", "missing");
      track.instrument = Layer(t.at("instrument"), at + ".instrument");
      track.gain = Number(t, "gain", 1, at, 0, 10);
      track.name = "track" + std::to_string(i);
      if (auto name = t.find("name"); name != t.end()) {
        if (!name->is_string()) Fail(at + ".name", "expected a string");
        track.name = name->get<std::string>();
      }
      const bool hasPattern = t.contains("pattern");
      const bool hasNotes = t.contains("notes");
      // Equal flags mean both or neither are present, so one test catches the two mistakes;
      // "layers" and "music" are checked the same way in Parse.
      if (hasPattern == hasNotes) Fail(at, "needs either \"pattern\" or \"notes\"");
      const json& text = hasPattern ? t.at("pattern") : t.at("notes");
      if (!text.is_string()) Fail(at + (hasPattern ? ".pattern" : ".notes"), "expected a string");
      track.notes = hasPattern ? Pattern(text.get<std::string>(), music.TotalSteps(), at + ".pattern")
                               : Notes(text.get<std::string>(), music.TotalSteps(), at + ".notes");
      music.tracks.push_back(std::move(track));
    }
    return music;
  }

  SoundBank Parse(const std::string& text) {
    json root;
    try {
      root = ParseJson(text);
    } catch (const JsonError& e) {
      throw AudioError(_source + ": " + e.what());
    }
    ExpectObject(root, "(root)");
    SoundBank bank;
    bank.sampleRate = static_cast<int>(Number(root, "sampleRate", 44100, "(root)", 8000, 96000));
    // Must run before the sounds are read, or their layers and tracks would find no instrument by
    // name.
    ReadInstruments(root);
    if (!root.contains("sounds")) Fail("sounds", "missing");
    const json& sounds = root.at("sounds");
    ExpectObject(sounds, "sounds");
    // The sounds are visited in sorted key order, so bank.sounds comes out ordered by name
    // whatever their order in the file.
    for (auto it = sounds.begin(); it != sounds.end(); ++it) {
      const std::string where = "sounds." + it.key();
      if (!PlainFileName(it.key())) Fail(where, "a sound name may hold only letters, digits, '_' and '-'");
      const json& record = it.value();
      ExpectObject(record, where);
      SoundDefinition sound;
      sound.name = it.key();
      sound.peak = Number(record, "peak", sound.peak, where, 0.05f, 0.98f);
      const bool hasLayers = record.contains("layers");
      const bool hasMusic = record.contains("music");
      if (hasLayers == hasMusic) Fail(where, "needs either \"layers\" or \"music\"");
      if (hasMusic) {
        sound.music = Music(record.at("music"), where + ".music");
      } else {
        const json& layers = record.at("layers");
        if (!layers.is_array() || layers.empty()) Fail(where + ".layers", "expected a list of layers");
        for (std::size_t i = 0; i < layers.size(); ++i) {
          sound.layers.push_back(Layer(layers[i], where + ".layers[" + std::to_string(i) + "]"));
        }
      }
      bank.sounds.push_back(std::move(sound));
    }
    return bank;
  }

 private:
  std::string _source;
  const std::string& _text;
  std::map<std::string, SynthLayer> _instruments;
};

}  // namespace

SoundBank SoundBank::Parse(const std::string& jsonText, const std::string& source) {
  BankParser parser(source, jsonText);
  return parser.Parse(jsonText);
}

}  // namespace engine
