#pragma once
// The reference function z(t) of the tracking mode, in three shapes.

#include <memory>
#include <string>

namespace ostrel {

class ZFun {
 public:
  double a = 0;
  double b = 0;
  double c = 0;

  virtual ~ZFun() = default;
  void SetParameters(double newA, double newB, double newC) {
    a = newA;
    b = newB;
    c = newC;
  }
  virtual double Evaluate(double t) const = 0;
  virtual std::string Name() const = 0;
  // A copy of the same shape and parameters.
  virtual std::unique_ptr<ZFun> Clone() const = 0;
};

// z(t) = a*t + b
class Z_atb final : public ZFun {
 public:
  double Evaluate(double t) const override { return (a * t) + b; }
  std::string Name() const override { return "z(t)=a*t+b"; }
  std::unique_ptr<ZFun> Clone() const override { return std::make_unique<Z_atb>(*this); }
};

// z(t) = a*sin(b*t) + c
class Z_asinbtc final : public ZFun {
 public:
  double Evaluate(double t) const override;
  std::string Name() const override { return "z(t)=a*sin(b*t)+c"; }
  std::unique_ptr<ZFun> Clone() const override { return std::make_unique<Z_asinbtc>(*this); }
};

// z(t) = a*(1 - exp(-b*t)) + c
class Z_aexpbtc final : public ZFun {
 public:
  double Evaluate(double t) const override;
  std::string Name() const override { return "z(t)=a*(1-exp(-b*t))+c"; }
  std::unique_ptr<ZFun> Clone() const override { return std::make_unique<Z_aexpbtc>(*this); }
};

// The shape at the given index of the function list (0, 1, 2), with a = b = c = 0;
// nothing for any other index.
std::unique_ptr<ZFun> MakeReferenceFunction(int index);

}  // namespace ostrel
