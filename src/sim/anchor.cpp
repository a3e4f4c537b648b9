// Placeholder until the embedded host has sources of its own.
