#pragma once

#include <cstdio>
#include <string>

namespace testsupport {

// An input script for the editor, built a step at a time: each line 0.04 s after the one before (two
// frames), so every press, release and pointer move lands in a frame of its own.
class EditorScript {
 public:
  EditorScript& Key(const char* key) { return Line(std::string("press ") + key).Line(std::string("release ") + key); }
  EditorScript& Keys(const char* key, int times) {
    for (int i = 0; i < times; ++i) Key(key);
    return *this;
  }
  EditorScript& Shifted(const char* key) { return Line("press LeftShift").Key(key).Line("release LeftShift"); }
  EditorScript& Ctrl(const char* key) { return Line("press LeftControl").Key(key).Line("release LeftControl"); }
  EditorScript& Type(const std::string& text) { return Key("Enter").Line("type " + text).Key("Enter"); }
  EditorScript& Click(int x, int y) { return Line("pointer down " + Xy(x, y)).Line("pointer up " + Xy(x, y)); }
  EditorScript& Drag(int x0, int y0, int x1, int y1) {
    return Line("pointer down " + Xy(x0, y0))
        .Line("pointer move " + Xy((x0 + x1) / 2, (y0 + y1) / 2))
        .Line("pointer move " + Xy(x1, y1))
        .Line("pointer up " + Xy(x1, y1));
  }
  EditorScript& ShiftDrag(int x0, int y0, int x1, int y1) {
    return Line("press LeftShift").Drag(x0, y0, x1, y1).Line("release LeftShift");
  }
  EditorScript& Line(const std::string& line) {
    _time += 0.04;
    _text += At(_time) + line + "\n";
    return *this;
  }
  // The script so far, ending with a quit.
  std::string Text() const { return _text + At(_time + 0.04) + "quit\n"; }

 private:
  static std::string Xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
  static std::string At(double time) {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f ", time);
    return at;
  }

  double _time = 0.1;
  std::string _text;
};

}  // namespace testsupport
