#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace melodarium {

// The program's one uniform generator of values in [0, 1).
// Tests can force the next draws; forced values are used before the generator's own.
class Random {
 public:
  void seed(std::int64_t value) { engine_.seed(static_cast<std::uint64_t>(value)); }
  double next();
  void force(std::initializer_list<double> draws) { forced_.insert(forced_.end(), draws); }
  void force(double draw) { forced_.push_back(draw); }
  std::size_t forcedLeft() const { return forced_.size(); }

 private:
  std::mt19937_64 engine_{0};
  std::deque<double> forced_;
};

}  // namespace melodarium
