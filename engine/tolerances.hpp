#pragma once
// Tolerances of the swept-path solver. The TOLERANCES command sets them; they
// return to their defaults (DEFTOL) whenever a vehicle is completed and at
// every STEERING/PATH.

namespace engine {

struct Tolerances {
  float TOL1 = 1.0e-4f;   // relative convergence of the outer (steering-angle) iteration
  float TOL2 = 0.01f;     // step factor of the zero-slip search
  float TOL3 = 0.15f;     // normalised slip below which the linear tyre law is used
  int TOL4 = 30;          // outer iteration limit
  int TOL5 = 150;         // zero-slip search limit
  float TOL6 = 10000.0f;  // bound on the magnitude of the zero-slip search variable
  bool TOL7 = true;       // on: an exceeded search limit falls back to the linear law
                          // and is marked; off: the step fails
};

inline void DEFTOL(Tolerances& tol) { tol = Tolerances{}; }

}  // namespace engine
