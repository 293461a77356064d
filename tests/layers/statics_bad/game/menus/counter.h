// Statics of every kind the check reads: only Forgotten::seen is a static left out of the reset.
struct Kept {
  static int count;
  static constexpr int kMax = 3;
  static const int kMin;
  static int limit();
};
struct Forgotten {
  static int seen;
};
