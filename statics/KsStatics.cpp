// Continuous-beam statics: the structural model, its analysis and its results.
