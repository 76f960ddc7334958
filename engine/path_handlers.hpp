#pragma once
// The command handlers of the steering path, the turning template and the
// plot commands, as the command loop calls them once their parameters are
// collected.

namespace engine {

class Engine;

// STEERING/PATH (SP): number of segments, side, coefficient of friction.
void steering_path_command(Engine& run);
// STEERING/SEGMENT (SS): radius, angle turned in degrees, exit tangent.
void steering_segment_command(Engine& run);
// INTERVAL: circular interval in degrees, tangent interval in metres.
void interval_command(Engine& run);
// TEMPLATE (TP): signed radius and coefficient of friction; computes the six
// turns and draws them.
void template_command(Engine& run);
// PLOT/SWEPT/PATH (PSP): draws the swept path, computing it first when
// needed, with the point codes chosen automatically.
void plot_swept_path_command(Engine& run);
// PLOT/POINTS (PP): the same with three point codes per vehicle unit.
void plot_points_command(Engine& run);

}  // namespace engine
