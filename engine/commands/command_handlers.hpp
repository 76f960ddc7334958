#pragma once
// The handlers of the commands, each called by the command loop once the
// command's parameters are collected (in run.cmd). They live in files of
// their own: setting_commands.cpp, help_command.cpp and end_of_run.cpp for
// the job settings, HELP and $END; vehicle_handlers.cpp for the vehicle
// commands; steering_handlers.cpp for the steering-path, template and plot
// commands.

namespace engine {

class Engine;

void job_command(Engine& run);                 // $JOB, JOB
void end_command(Engine& run);                 // $END, END
void print_command(Engine& run);               // PRINT
void scale_command(Engine& run);               // SCALE
void plot_file_command(Engine& run);           // PLOT/FILE, PF
void standard_vehicle_command(Engine& run);    // STANDARD/VEHICLE, SV
void vehicle_ident_command(Engine& run);       // VEHICLE/IDENT
void vehicle_type_command(Engine& run);        // VEHICLE/TYPE
void vehicle_unit_command(Engine& run);        // VEHICLE/UNIT
void tolerances_command(Engine& run);          // TOLERANCES
void plotter_size_command(Engine& run);        // PLOTTER/SIZE, SIZE
void stationery_command(Engine& run);          // STATIONERY
void plot_swept_path_command(Engine& run);     // PLOT/SWEPT/PATH, PSP
void steering_path_command(Engine& run);       // STEERING/PATH, SP
void steering_segment_command(Engine& run);    // STEERING/SEGMENT, SS
void interval_command(Engine& run);            // INTERVAL
void template_command(Engine& run);            // TEMPLATE, TP
void plot_vehicle_command(Engine& run);        // PLOT/VEHICLE, PV
void default_stationery_command(Engine& run);  // DEFAULT/STATIONERY
void plot_points_command(Engine& run);         // PLOT/POINTS, PP
void plot_label_command(Engine& run);          // PLOT/LABEL
void help_command(Engine& run);                // HELP, H
void start_position_command(Engine& run);      // START/POSITION, STP

// A command whose numbers the loop could not take (a number with an
// exponent beyond what the engine holds, say) runs no handler and changes
// nothing of the job, except that a definition in progress (a steering
// path's segments, a vehicle's units) is left as the command's own refusal
// would leave it: in file mode the rest of the definition is out of order.
void number_refused(Engine& run);

}  // namespace engine
