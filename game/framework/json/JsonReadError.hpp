#pragma once
// Text that is not JSON, or JSON that does not fit the record it is read into. `where` is
// the position inside the document, e.g. "[2].Value" or "UnLockLevel.1".
#include <stdexcept>
#include <string>

class JsonReadError : public std::runtime_error {
 public:
  JsonReadError(std::string where, std::string problem);

  const std::string& Where() const { return where; }
  const std::string& Problem() const { return problem; }

  // The same error one level further out.
  JsonReadError Within(const std::string& segment) const;

 private:
  std::string where;
  std::string problem;
};
