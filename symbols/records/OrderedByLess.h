#pragma once
// The comparisons of a record type derived from its one less-than operator, as the symbol library's
// records compare: two records are equal when neither is less than the other, whatever their other
// fields hold. A record type T derives from OrderedByLess<T> and declares operator< itself.

template <class T>
class OrderedByLess {
public:
  friend bool operator>(const T& a, const T& b) { return b < a; }
  friend bool operator<=(const T& a, const T& b) { return !(b < a); }
  friend bool operator>=(const T& a, const T& b) { return !(a < b); }
  friend bool operator==(const T& a, const T& b) { return !(a < b) && !(b < a); }
};
