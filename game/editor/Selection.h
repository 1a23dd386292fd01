#pragma once

#include <cstddef>
#include <vector>

namespace Grimwick::Editor {

// The top-level objects an edit acts on, by their index in the document, kept in file order; one of
// them (the last one picked) is the primary, the one the panel shows and a drag grabs.
class Selection {
 public:
  // `count` is the document's number of objects: the value Primary() has when nothing is selected.
  std::size_t Primary(std::size_t count) const { return _indices.empty() ? count : _primary; }
  const std::vector<std::size_t>& Indices() const { return _indices; }
  bool Contains(std::size_t index) const;
  bool Empty() const { return _indices.empty(); }
  std::size_t Size() const { return _indices.size(); }

  void Clear();
  // Only `index`, which becomes the primary.
  void Set(std::size_t index);
  // `index` too, as the primary.
  void Add(std::size_t index);
  // Exactly `indices` (any order, repeats allowed); the primary is the last of them.
  void Assign(const std::vector<std::size_t>& indices);
  // Drops every index not below `count` (after objects were removed by an undo or a reload).
  void Limit(std::size_t count);
  // Follows an object inserted at `index`: the selected objects at or after it move down one.
  void InsertedAt(std::size_t index);

 private:
  std::vector<std::size_t> _indices;
  std::size_t _primary = 0;
};

}  // namespace Grimwick::Editor
