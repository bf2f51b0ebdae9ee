// Steel sections and their design checks.
